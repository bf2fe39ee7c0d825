#include "generate.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <vector>

#include "game/moves.h"
#include "game/solver.h"
#include "loops.h"
#include "proposal.h"
#include "report.h"
#include "search.h"
#include "source.h"

static int pick(std::mt19937 &rng, int n) { return (int)(rng() % (unsigned)n); }
static double chance(std::mt19937 &rng) { return (rng() >> 8) * (1.0 / 16777216.0); }

bool gen_walk(const gen_params &p, std::mt19937 &rng, int8_t grid[100], int8_t arrow_ok[100], std::string *route)
{
    std::string moves;
    uint8_t allowed[100];
    if (p.has_mask) {
        memcpy(allowed, p.mask, 100);
    } else {
        int ox = (10 - p.width) / 2, oy = (10 - p.height) / 2;
        for (int i = 0; i < 100; i++) {
            int c = i % 10 - ox, r = i / 10 - oy;
            allowed[i] = c >= 0 && r >= 0 && c < p.width && r < p.height;
        }
    }
    std::vector<int> cells;
    for (int i = 0; i < 100; i++)
        if (allowed[i])
            cells.push_back(i);
    if (cells.size() < 2)
        return false;

    int left[100] = {0};    // times each cell is left on the route
    int in_dir[100] = {0};  // direction of the last entry, 0 after a jump or at start
    int out_dir[100] = {0};
    bool locked[100] = {false};  // start and teleports: never entered again
    int code[100] = {0};
    int pos = cells[pick(rng, (int)cells.size())];
    code[pos] = RL_START;
    locked[pos] = true;
    int tele_left = p.teleports, tele_next = 0;

    auto fresh_cell = [&](int i) { return allowed[i] && !locked[i] && left[i] == 0 && i != pos; };
    auto all_used = [&]() {
        int spare = 0;
        for (int i : cells)
            spare += fresh_cell(i);
        return spare <= 1;  // the one left over becomes the goal
    };
    auto has_goal_spot = [&]() {
        for (int d = 1; d <= 4; d++) {
            int t = rl_neighbour(pos, d);
            if (t >= 0 && fresh_cell(t))
                return true;
        }
        return false;
    };

    // First step of a shortest route over usable cells to the nearest fresh one.
    auto toward_fresh = [&](int from, const std::vector<int> &dirs) {
        int first[100], queue[100], qh = 0, qt = 0;
        std::fill(first, first + 100, -1);
        std::vector<int> order(dirs);
        std::shuffle(order.begin(), order.end(), rng);
        for (int d0 : order) {
            int t = rl_neighbour(from, d0);
            first[t] = d0;
            queue[qt++] = t;
        }
        while (qh < qt) {
            int u = queue[qh++];
            if (fresh_cell(u))
                return first[u];
            if (left[u] + 1 >= p.max_number)
                continue;  // cannot pass through it again
            for (int d = 1; d <= 4; d++) {
                int t = rl_neighbour(u, d);
                if (t < 0 || first[t] >= 0 || t == from || !allowed[t] || locked[t] || left[t] >= p.max_number)
                    continue;
                first[t] = first[u];
                queue[qt++] = t;
            }
        }
        return order[0];
    };

    int max_steps = p.steps + (p.cover ? 400 : 60);
    for (int s = 0; s < max_steps; s++) {
        if (s >= p.steps && has_goal_spot() && (!p.cover || all_used()))
            break;
        if (left[pos] >= p.max_number)
            return false;
        // Jump through a teleport: enter a fresh neighbour, land on a fresh cell.
        if (tele_left > 0 && s < p.steps && chance(rng) < 2.0 / std::max(p.steps / (p.teleports + 1), 2)) {
            std::vector<int> ins, outs;
            for (int d = 1; d <= 4; d++) {
                int t = rl_neighbour(pos, d);
                if (t >= 0 && fresh_cell(t))
                    ins.push_back(d);
            }
            if (!ins.empty()) {
                int d = ins[pick(rng, (int)ins.size())];
                int x = rl_neighbour(pos, d);
                for (int i : cells)
                    if (fresh_cell(i) && i != x && abs(i % 10 - x % 10) + abs(i / 10 - x / 10) > 2)
                        outs.push_back(i);
                if (!outs.empty()) {
                    int y = outs[pick(rng, (int)outs.size())];
                    int a = RL_TELE_A1 + tele_next++;
                    bool swap = rng() & 1;
                    code[x] = swap ? rl_tele_partner(a) : a;
                    code[y] = swap ? a : rl_tele_partner(a);
                    left[pos]++;
                    out_dir[pos] = d;
                    moves += rl_dir_letter(d);
                    locked[x] = locked[y] = true;
                    pos = y;
                    in_dir[y] = 0;
                    tele_left--;
                    continue;
                }
            }
        }
        std::vector<int> fresh, any;
        for (int d = 1; d <= 4; d++) {
            int t = rl_neighbour(pos, d);
            if (t < 0 || !allowed[t] || locked[t] || left[t] >= p.max_number)
                continue;
            any.push_back(d);
            if (left[t] == 0)
                fresh.push_back(d);
        }
        if (any.empty())
            return false;
        // Past the planned length, head for fresh ground to find a goal.
        bool go_fresh = !fresh.empty() && (s >= p.steps || chance(rng) >= p.revisit);
        int d;
        if (go_fresh) {
            d = fresh[pick(rng, (int)fresh.size())];
            if (chance(rng) < p.thin) {
                // Keep the route from touching itself: blocks of tiles allow detours.
                int best = 99;
                for (int f : fresh) {
                    int t = rl_neighbour(pos, f), touch = 0;
                    for (int e = 1; e <= 4; e++) {
                        int w = rl_neighbour(t, e);
                        touch += w >= 0 && w != pos && (left[w] > 0 || locked[w]);
                    }
                    if (touch < best || (touch == best && (rng() & 1))) {
                        best = touch;
                        d = f;
                    }
                }
            }
        } else if (fresh.empty() && chance(rng) >= p.revisit) {
            // Hemmed in: take the shortest way back to fresh cells.
            d = toward_fresh(pos, any);
        } else {
            d = any[pick(rng, (int)any.size())];
        }
        left[pos]++;
        out_dir[pos] = d;
        moves += rl_dir_letter(d);
        pos = rl_neighbour(pos, d);
        in_dir[pos] = d;
    }
    if (!has_goal_spot() || left[pos] >= p.max_number)
        return false;
    if (p.cover && !all_used())
        return false;
    std::vector<int> goals;
    for (int d = 1; d <= 4; d++) {
        int t = rl_neighbour(pos, d);
        if (t >= 0 && fresh_cell(t))
            goals.push_back(d);
    }
    int gd = goals[pick(rng, (int)goals.size())];
    left[pos]++;
    out_dir[pos] = gd;
    moves += rl_dir_letter(gd);
    code[rl_neighbour(pos, gd)] = RL_GOAL;
    if (route)
        *route = moves;

    static const int arrow_of[5] = {0, RL_ARROW_RIGHT, RL_ARROW_LEFT, RL_ARROW_DOWN, RL_ARROW_UP};
    for (int i = 0; i < 100; i++) {
        arrow_ok[i] = 0;
        if (code[i] == 0 && left[i] > 0) {
            code[i] = left[i];
            // A single straight pass can be an arrow without changing the route.
            if (left[i] == 1 && in_dir[i] != 0 && in_dir[i] == out_dir[i]) {
                arrow_ok[i] = (int8_t)arrow_of[in_dir[i]];
                if (chance(rng) < p.arrows)
                    code[i] = arrow_ok[i];
            }
        }
        grid[i] = (int8_t)code[i];
    }
    return true;
}

bool gen_walk(const gen_params &p, std::mt19937 &rng, int8_t grid[100])
{
    int8_t arrow_ok[100];
    return gen_walk(p, rng, grid, arrow_ok, nullptr);
}

// Adds arrows along the route until no other solution is left: find a
// solution other than the route, then place an arrow on one of the route's
// straight single passes that the other solution breaks.
void gen_tighten(int8_t grid[100], const int8_t arrow_ok[100], const std::string &route, int max_arrows, uint64_t limit,
    std::mt19937 &rng)
{
    for (int added = 0; added < max_arrows; added++) {
        // Other solutions in several move orders, until one can be broken.
        std::vector<int> spots;
        for (int attempt = 0; attempt < 6 && spots.empty(); attempt++) {
            sv_result r = sv_other(grid, route, limit, attempt ? 1 + rng() % 100000 : 0);
            if (!r.complete || r.solutions == 0)
                return;  // unique, or out of budget
            for (int i = 0; i < 100; i++) {
                if (!arrow_ok[i] || grid[i] != 1)
                    continue;
                grid[i] = arrow_ok[i];
                if (rl_replay(grid, r.moves) != RL_REPLAY_WON)
                    spots.push_back(i);
                grid[i] = 1;
            }
        }
        // What is left differs from the route only on numbers and turns.
        if (spots.empty())
            return;
        int i = spots[pick(rng, (int)spots.size())];
        grid[i] = arrow_ok[i];
    }
}

static int gen_usage()
{
    fputs("usage: leveltool generate walk [--size WxH | --mask FILE] [--steps N] [--revisit P]\n"
          "         [--max-number K] [--arrows P] [--teleports K] [--cover] [--tries T]\n"
          "         [--seed S] [--keep K] [--number N] [--limit NODES] [--tighten K]\n"
          "         [--min-nodes N] [--thin P] [--numbers LO-HI] [--traps N] [--trap-depth D]\n"
          "       leveltool generate search [--moves LO-HI] [--numbers LO-HI] [--pairs K]\n"
          "         [--min-structural N] [--max-bounces N] [--seconds S] [--tries T]\n"
          "         [--seed S] [--keep K] and the walk's options\n"
          "       leveltool generate place FILE [--keep K] [--number N]\n"
          "       leveltool generate raise FILE --numbers LO-HI [--keep K] [--number N]\n"
          "       leveltool generate loop FILE [--numbers LO-HI] [--max-len M] [--max-old O] [--tries T]\n"
          "         [--loose] [--keep K]\n"
          "       leveltool generate detour FILE [--keep K] [--number N]\n"
          "walk: random routes, ranked unique first, then by search effort;\n"
          "      --tighten K adds up to K arrows along the route to cut other solutions;\n"
          "      --thin P steers the route away from itself with chance P.\n"
          "search: walks for --seconds (default 60) or --tries, rated by decisions per\n"
          "      move, traps without bounces and their depth, uniqueness, structural 3+\n"
          "      cells, less for bounce cells; prints the best --keep (default 5).\n"
          "      --moves LO-HI keeps routes of that length (default 45-75), --pairs K\n"
          "      places K teleport pairs, --min-structural N wants N structural 3+ cells,\n"
          "      --max-bounces N allows N bounce cells (default 1).\n"
          "raise: FILE holds one level; each number cell beside an empty cell gets a\n"
          "       side cell to step out to and back, raising its number by the trips;\n"
          "       a raise that adds a bounce cell is refused.\n"
          "loop: FILE holds one level; a number cell on its solution gains a ring of\n"
          "       4 to M (default 8) moves through empty cells and at most O (default 2)\n"
          "       tiles already there (each raised by one), one arrow on it, and\n"
          "       is raised by one; kept when the cell is a hub, the level unique up to\n"
          "       the order of its hubs' trips (any, with --loose) and no bounce cell\n"
          "       new; T rings at most\n"
          "       (default 400); most decisions per move first.\n"
          "detour: FILE holds one level; a step of its solution gains two new tiles\n"
          "       beside it; kept when unique up to trip order, no bounce cell new and\n"
          "       more decisions per move; most decisions per move first.\n"
          "all: --max-solutions N drops proposals with more solutions;\n"
          "     --numbers LO-HI keeps proposals whose highest number lies in LO..HI\n"
          "     (walk: numbers stop at HI); --traps N keeps those with at least N traps\n"
          "     after which a player can still make D moves (--trap-depth, default 10).\n"
          "place: FILE holds one level grid; every pair of its plain cells is tried\n"
          "       as start and goal (existing S and G are turned into plain cells).\n",
        stderr);
    return 2;
}

// "LO-HI" into lo and hi, within min..max.
static bool read_range(const std::string &v, int min, int max, int &lo, int &hi)
{
    return sscanf(v.c_str(), "%d-%d", &lo, &hi) == 2 && lo >= min && hi <= max && lo <= hi;
}

// A mask or shape file: the grid of the first level found, or bare 10 lines.
static bool read_grid(const std::string &path, int8_t grid[100])
{
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    // Shapes may lack a start or goal, so no level checks here.
    std::istringstream lines(text);
    std::vector<std::string> rows;
    for (std::string l; std::getline(lines, l);) {
        while (!l.empty() && (l.back() == '\r' || l.back() == ' '))
            l.pop_back();
        if (l.size() == 10 && l[0] != '#' && l.compare(0, 5, "level") != 0)
            rows.push_back(l);
    }
    if (rows.size() < 10) {
        fprintf(stderr, "leveltool: %s: no 10x10 grid\n", path.c_str());
        return false;
    }
    for (int r = 0; r < 10; r++)
        for (int c = 0; c < 10; c++) {
            int code = src_code_of(rows[r][c]);
            grid[10 * r + c] = (int8_t)(code < 0 ? 1 : code);  // any other mark: a plain cell
        }
    return true;
}

int gen_main(int argc, char **argv)
{
    if (argc < 2)
        return gen_usage();
    std::string mode = argv[1];
    gen_params p;
    gen_profile want;
    int tries = 200, keep = 3, number = 1, extra_arrows = 0;
    uint64_t min_nodes = 0;
    unsigned seed = 1;
    uint64_t limit = 2000000;
    std::string file;
    gen_search_options look;
    bool search = mode == "search";
    if (search) {
        // A puzzle of the late groups unless told otherwise.
        want.low_moves = 45;
        want.high_moves = 75;
        want.max_bounces = 1;
        p.arrows = 0.25;
        tries = 0;
        keep = 5;
        extra_arrows = 8;
    }
    bool sized = false, stepped = false, timed = false, tries_set = false;
    int max_len = 8, max_old = 2;
    bool loose = false;
    for (int i = 2; i < argc; i++) {
        std::string a = argv[i];
        auto val = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--size") {
            std::string v = val();
            if (sscanf(v.c_str(), "%dx%d", &p.width, &p.height) != 2)
                return gen_usage();
            p.width = std::max(1, std::min(p.width, 10));
            p.height = std::max(1, std::min(p.height, 10));
            sized = true;
        } else if (a == "--mask") {
            int8_t g[100];
            if (!read_grid(val(), g))
                return 1;
            for (int k = 0; k < 100; k++)
                p.mask[k] = g[k] != 0;
            p.has_mask = true;
        } else if (a == "--steps") {
            p.steps = atoi(val().c_str());
            stepped = true;
        } else if (a == "--moves") {
            if (!read_range(val(), 1, 449, want.low_moves, want.high_moves))
                return gen_usage();
        } else if (a == "--min-structural")
            want.min_structural = atoi(val().c_str());
        else if (a == "--max-bounces")
            want.max_bounces = atoi(val().c_str());
        else if (a == "--seconds") {
            look.seconds = atof(val().c_str());
            timed = true;
        } else if (a == "--revisit")
            p.revisit = atof(val().c_str());
        else if (a == "--numbers") {
            if (!read_range(val(), 1, 9, want.low_number, want.high_number))
                return gen_usage();
            p.max_number = want.high_number;
        } else if (a == "--traps")
            want.traps = atoi(val().c_str());
        else if (a == "--max-solutions")
            want.max_solutions = atoi(val().c_str());
        else if (a == "--trap-depth")
            want.depth = atoi(val().c_str());
        else if (a == "--max-number")
            p.max_number = std::max(1, std::min(atoi(val().c_str()), 9));
        else if (a == "--arrows")
            p.arrows = atof(val().c_str());
        else if (a == "--teleports" || a == "--pairs")
            p.teleports = std::max(0, std::min(atoi(val().c_str()), 3));
        else if (a == "--cover")
            p.cover = true;
        else if (a == "--thin")
            p.thin = atof(val().c_str());
        else if (a == "--tighten")
            extra_arrows = atoi(val().c_str());
        else if (a == "--min-nodes")
            min_nodes = strtoull(val().c_str(), nullptr, 10);
        else if (a == "--tries") {
            tries = atoi(val().c_str());
            tries_set = true;
        } else if (a == "--loose")
            loose = true;
        else if (a == "--max-old")
            max_old = std::max(0, std::min(atoi(val().c_str()), 8));
        else if (a == "--max-len")
            max_len = std::max(4, std::min(atoi(val().c_str()), 16));
        else if (a == "--seed")
            seed = (unsigned)strtoul(val().c_str(), nullptr, 10);
        else if (a == "--keep")
            keep = atoi(val().c_str());
        else if (a == "--number")
            number = atoi(val().c_str());
        else if (a == "--limit")
            limit = strtoull(val().c_str(), nullptr, 10);
        else if (a[0] != '-' && file.empty())
            file = a;
        else
            return gen_usage();
    }

    std::vector<gen_candidate> found;
    if (search) {
        // The walk's length and region follow the wanted route length.
        if (!stepped)
            p.steps = std::max(4, want.low_moves + (want.high_moves - want.low_moves) / 3 - 4);
        if (!sized && !p.has_mask) {
            int side = 4;
            while (side < 10 && side * side < want.high_moves + 10)
                side++;
            p.width = p.height = side;
        }
        look.seed = seed;
        look.tries = tries;
        if (!timed && tries > 0)
            look.seconds = 0;
        look.tighten = extra_arrows;
        look.keep = keep;
        found = gen_search(p, want, look, limit);
    } else if (mode == "walk") {
        std::mt19937 rng(seed);
        for (int t = 0; t < tries; t++) {
            gen_candidate c;
            int8_t arrow_ok[100];
            std::string route;
            if (!gen_walk(p, rng, c.grid, arrow_ok, &route))
                continue;
            if (extra_arrows > 0)
                gen_tighten(c.grid, arrow_ok, route, extra_arrows, limit, rng);
            if (!gen_measure(c, want, limit) || c.m.s.nodes < min_nodes)
                continue;
            c.how = "walk seed " + std::to_string(seed) + " try " + std::to_string(t);
            found.push_back(c);
            if (c.many == 1)
                fprintf(stderr, "try %d: unique, %llu nodes\n", t, (unsigned long long)c.m.s.nodes);
        }
    } else if (mode == "place") {
        int8_t shape[100];
        if (file.empty() || !read_grid(file, shape))
            return gen_usage();
        std::vector<int> plain;
        for (int i = 0; i < 100; i++) {
            if (shape[i] == RL_START || shape[i] == RL_GOAL)
                shape[i] = 1;
            if (shape[i] == 1)
                plain.push_back(i);
        }
        for (int s : plain)
            for (int g : plain) {
                if (s == g)
                    continue;
                gen_candidate c;
                memcpy(c.grid, shape, 100);
                c.grid[s] = RL_START;
                c.grid[g] = RL_GOAL;
                if (!gen_measure(c, want, limit))
                    continue;
                c.how = "start " + std::to_string(s % 10) + "," + std::to_string(s / 10) + " goal " +
                    std::to_string(g % 10) + "," + std::to_string(g / 10);
                found.push_back(c);
            }
    } else if (mode == "raise") {
        // A side cell holding m, stepped into m times from its neighbour,
        // raises that neighbour by m: the route gains a back-and-forth.
        int8_t level[100];
        if (file.empty() || !read_grid(file, level))
            return gen_usage();
        // A raise must not pad the route: none may make a cell a bounce cell.
        gen_candidate before;
        memcpy(before.grid, level, 100);
        if (!gen_measure(before, gen_profile(), limit)) {
            fprintf(stderr, "leveltool: %s: no solution to raise\n", file.c_str());
            return 1;
        }
        const std::vector<int> &had = before.m.shape.bounces;
        int padded = 0;
        for (int x = 0; x < 100; x++) {
            if (!rl_is_number(level[x]))
                continue;
            for (int d = 1; d <= 4; d++) {
                int e = rl_neighbour(x, d);
                if (e < 0 || level[e] != RL_EMPTY)
                    continue;
                for (int m = 1; level[x] + m <= want.high_number; m++) {
                    gen_candidate c;
                    memcpy(c.grid, level, 100);
                    c.grid[x] = (int8_t)(level[x] + m);
                    c.grid[e] = (int8_t)m;
                    if (!gen_measure(c, want, limit))
                        continue;
                    bool pads = false;
                    for (int i : c.m.shape.bounces)
                        pads |= std::find(had.begin(), had.end(), i) == had.end();
                    if (pads) {
                        padded++;
                        continue;
                    }
                    c.how = "raise " + std::to_string(x % 10) + "," + std::to_string(x / 10) + " to " +
                        std::to_string(level[x] + m) + " beside " + std::to_string(e % 10) + "," +
                        std::to_string(e / 10);
                    found.push_back(c);
                }
            }
        }
        if (padded)
            fprintf(stderr, "%d raises refused: they make a cell a bounce cell\n", padded);
    } else if (mode == "loop") {
        int8_t level[100];
        if (file.empty() || !read_grid(file, level))
            return gen_usage();
        found = gen_hub_loops(level, want, max_len, max_old, loose, limit, tries_set ? tries : 400);
    } else if (mode == "detour") {
        int8_t level[100];
        if (file.empty() || !read_grid(file, level))
            return gen_usage();
        found = gen_detours(level, want, limit);
    } else {
        return gen_usage();
    }
    if (!search && mode != "loop" && mode != "detour")
        std::sort(found.begin(), found.end(), gen_better);
    if (found.empty()) {
        fprintf(stderr, "leveltool: no solvable proposal\n");
        return 1;
    }
    int unique = 0;
    for (const gen_candidate &c : found)
        unique += c.m.s.complete && c.m.s.solutions == 1;
    if (!search)
        fprintf(stderr, "%zu solvable proposals, %d unique\n", found.size(), unique);
    for (int k = 0; k < keep && k < (int)found.size(); k++)
        gen_print(found[k], number + k);
    return 0;
}
