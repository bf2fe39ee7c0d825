/*
 * Runs the "generate" subcommand: gen_main takes the mode word and options into a gen_params (how
 * walks are drawn), a gen_profile (what a proposal must meet) and search options, then fills a
 * list of gen_candidate by one mode. search hands everything to gen_search; walk, place and raise
 * build or edit 100-cell grids here and keep only those gen_measure accepts; loop and detour pass
 * the read grid to gen_hub_loops and gen_detours. Walk, place and raise results are sorted with
 * gen_better, and the first --keep are printed by gen_print, numbered from --number. Cells are
 * indexed 10*row+column.
 */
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
    // Exit code 2 for a bad command line, apart from 1, which gen_main returns when a file has no
    // grid or nothing is found.
    return 2;
}

// "LO-HI" into lo and hi, within min..max.
static bool read_range(const std::string &v, int min, int max, int &lo, int &hi)
{
    // All four checks must hold: with 1..9, "3-7" passes, "7-3" and "0-5" fail; text after HI is
    // ignored.
    return sscanf(v.c_str(), "%d-%d", &lo, &hi) == 2 && lo >= min && hi <= max && lo <= hi;
}

// A mask or shape file: the grid of the first level found, or bare 10 lines.
static bool read_grid(const std::string &path, int8_t grid[100])
{
    // An unreadable file yields empty text and so the "no 10x10 grid" error below.
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    // Shapes may lack a start or goal, so no level checks here.
    std::istringstream lines(text);
    std::vector<std::string> rows;
    for (std::string l; std::getline(lines, l);) {
        // Trailing carriage returns and spaces are dropped so a line written with CRLF endings
        // still measures 10.
        while (!l.empty() && (l.back() == '\r' || l.back() == ' '))
            l.pop_back();
        // Any 10-character line not starting with '#' or "level" counts as a row; only the first
        // ten are used, so the first grid in the file wins.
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
    // Defaults for the other modes; search overrides several of them below.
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
        // A try count of 0 is passed on to gen_search unless --tries is given.
        tries = 0;
        keep = 5;
        extra_arrows = 8;
    }
    bool sized = false, stepped = false, timed = false, tries_set = false;
    int max_len = 8, max_old = 2;
    bool loose = false;
    for (int i = 2; i < argc; i++) {
        std::string a = argv[i];
        // Consumes the next argument; at the end of the list it returns "", so numeric options
        // read 0 and ranges are rejected.
        auto val = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
        if (a == "--size") {
            std::string v = val();
            if (sscanf(v.c_str(), "%dx%d", &p.width, &p.height) != 2)
                return gen_usage();
            // Each side is clamped to 1..10, e.g. "12x3" becomes 10x3.
            p.width = std::max(1, std::min(p.width, 10));
            p.height = std::max(1, std::min(p.height, 10));
            sized = true;
        } else if (a == "--mask") {
            int8_t g[100];
            if (!read_grid(val(), g))
                return 1;
            // The mask is true for every cell whose code is nonzero; read_grid has already turned
            // unknown marks into 1.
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
            // --numbers also caps the walk's numbers at HI; a later --max-number still overrides
            // it, since options apply in order.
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
            // Smallest square with at least high_moves+10 cells, at most 10: 75 moves need 85, so
            // 10x10; 30 moves need 40, so 7x7.
            while (side < 10 && side * side < want.high_moves + 10)
                side++;
            p.width = p.height = side;
        }
        look.seed = seed;
        look.tries = tries;
        // Given --tries without --seconds, seconds is set to 0, leaving the try count as the
        // stated bound.
        if (!timed && tries > 0)
            look.seconds = 0;
        look.tighten = extra_arrows;
        look.keep = keep;
        found = gen_search(p, want, look, limit);
    } else if (mode == "walk") {
        // One generator for all tries, so a seed replays the same sequence; the seed and try
        // number go into each proposal's label.
        std::mt19937 rng(seed);
        for (int t = 0; t < tries; t++) {
            gen_candidate c;
            int8_t arrow_ok[100];
            std::string route;
            // A failed walk still uses up one try.
            if (!gen_walk(p, rng, c.grid, arrow_ok, &route))
                continue;
            if (extra_arrows > 0)
                gen_tighten(c.grid, arrow_ok, route, extra_arrows, limit, rng);
            // Proposals the profile rejects, or that took fewer search nodes than --min-nodes, are
            // dropped.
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
            // Existing start and goal become plain cells, then every ordered pair of plain cells
            // is tried, so 50 plain cells mean 50*49 = 2450 measurements.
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
                // Positions are printed as column,row.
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
        // Measured against a default profile, so only solvability counts here; its bounce cells
        // become the baseline each raise is compared with.
        if (!gen_measure(before, gen_profile(), limit)) {
            fprintf(stderr, "leveltool: %s: no solution to raise\n", file.c_str());
            return 1;
        }
        // A reference into before, which stays alive for the whole loop.
        const std::vector<int> &had = before.m.shape.bounces;
        int padded = 0;
        for (int x = 0; x < 100; x++) {
            if (!rl_is_number(level[x]))
                continue;
            for (int d = 1; d <= 4; d++) {
                int e = rl_neighbour(x, d);
                // Only orthogonal neighbours that exist and are empty can become side cells.
                if (e < 0 || level[e] != RL_EMPTY)
                    continue;
                // A cell holding 3 with HI 6 tries m = 1, 2, 3: the side cell holds m and the cell
                // becomes 3+m; the default high_number bounds this when --numbers is absent.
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
        // Loop mode uses 400 tries unless --tries was given, not the 200 of the walk.
        found = gen_hub_loops(level, want, max_len, max_old, loose, limit, tries_set ? tries : 400);
    } else if (mode == "detour") {
        int8_t level[100];
        if (file.empty() || !read_grid(file, level))
            return gen_usage();
        found = gen_detours(level, want, limit);
    } else {
        return gen_usage();
    }
    // Search, loop and detour results keep the order their generators return.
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
    // Prints at most keep proposals, fewer when fewer were found, numbered on from --number.
    for (int k = 0; k < keep && k < (int)found.size(); k++)
        gen_print(found[k], number + k);
    return 0;
}
