#include "game/solver.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "game/moves.h"
#include "game/solver_memo.h"

namespace {

uint64_t splitmix(uint64_t &s)
{
    uint64_t z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// Fixed random keys of every (cell, code) and token cell; built once, also
// when the game's worker thread is the first to ask.
struct zobrist {
    uint64_t cell[2][100][22], pos[2][100];
    zobrist()
    {
        uint64_t s = 0x7472656c6c756e65ULL;
        for (int k = 0; k < 2; k++)
            for (int i = 0; i < 100; i++) {
                for (int c = 0; c < 22; c++)
                    cell[k][i][c] = splitmix(s);
                pos[k][i] = splitmix(s);
            }
    }
};

const zobrist &keys()
{
    static const zobrist z;
    return z;
}

struct ctx {
    explicit ctx(size_t memo_bytes)
        : memo(memo_bytes)
    {
    }
    const zobrist *z;
    const std::atomic<bool> *cancel;  // set by another thread to stop early
    rl_board b;
    uint64_t h[2];
    int cap;
    uint64_t nodes, limit;
    uint64_t seed;                    // nonzero: random move order, to find other solutions
    const std::string *avoid;         // a solution not to count
    std::vector<std::string> *lines;  // when set, every solution is listed
    bool aborted, regular, have_first;
    std::string path, first;
    sv_memo memo;
};

// rl_neighbour of every cell and direction, looked up: the dead-state test
// asks it hundreds of times a position.
struct neighbours {
    int of[100][5];
    neighbours()
    {
        for (int i = 0; i < 100; i++)
            for (int d = 0; d < 5; d++)
                of[i][d] = rl_neighbour(i, d);
    }
};

const int (&near())[100][5]
{
    static const neighbours n;
    return n.of;
}

void hash_cell(ctx &c, int i, int from, int to)
{
    for (int k = 0; k < 2; k++)
        c.h[k] ^= c.z->cell[k][i][from] ^ c.z->cell[k][i][to];
}

void hash_move(ctx &c, const rl_undo &u)
{
    hash_cell(c, u.left, u.left_code, c.b.cell[u.left]);
    if (u.tele >= 0)
        hash_cell(c, u.tele, u.tele_code, 0);
    for (int k = 0; k < 2; k++)
        c.h[k] ^= c.z->pos[k][u.pos] ^ c.z->pos[k][c.b.pos];
}

// May this step ever be taken, whatever the counts?  Arrows on either side
// must agree with the direction, and the start is never entered.
bool edge_ok(const rl_board &b, int u, int v, int dir)
{
    int cu = b.cell[u], cv = b.cell[v];
    if (rl_is_arrow(cu) && rl_arrow_dir(cu) != dir)
        return false;
    if (cv == RL_START)
        return false;
    if (rl_is_arrow(cv) && rl_arrow_dir(cv) != dir)
        return false;
    return true;
}

// Max flow over "exit of a cell" -> "entry of a neighbour": every remaining
// move leaves one cell and enters a neighbour it may enter, so the cells'
// exits must be matched to the neighbours' entries.  The two halves of a
// teleport pair share one entry and one exit.
struct flow_net {
    enum { MAXN = 204, MAXE = 1400 };
    int head[MAXN], nxt[MAXE], to[MAXE], cap[MAXE], ne, nn;
    int level[MAXN], it[MAXN], q[MAXN];

    void init(int nodes)
    {
        nn = nodes;
        ne = 0;
        std::fill(head, head + nn, -1);
    }
    void add(int a, int b, int c)
    {
        to[ne] = b;
        cap[ne] = c;
        nxt[ne] = head[a];
        head[a] = ne++;
        to[ne] = a;
        cap[ne] = 0;
        nxt[ne] = head[b];
        head[b] = ne++;
    }
    bool bfs(int s, int t)
    {
        std::fill(level, level + nn, -1);
        int qh = 0, qt = 0;
        level[s] = 0;
        q[qt++] = s;
        while (qh < qt) {
            int u = q[qh++];
            for (int e = head[u]; e >= 0; e = nxt[e])
                if (cap[e] > 0 && level[to[e]] < 0) {
                    level[to[e]] = level[u] + 1;
                    q[qt++] = to[e];
                }
        }
        return level[t] >= 0;
    }
    int dfs(int u, int t, int f)
    {
        if (u == t)
            return f;
        for (int &e = it[u]; e >= 0; e = nxt[e]) {
            int v = to[e];
            if (cap[e] > 0 && level[v] == level[u] + 1) {
                int got = dfs(v, t, std::min(f, cap[e]));
                if (got > 0) {
                    cap[e] -= got;
                    cap[e ^ 1] += got;
                    return got;
                }
            }
        }
        return 0;
    }
    // Flow from s to t, stopping once want more units have found their way.
    int run(int s, int t, int want)
    {
        int total = 0;
        while (total < want && bfs(s, t)) {
            std::copy(head, head + nn, it);
            while (total < want)
                if (int f = dfs(s, t, want - total))
                    total += f;
                else
                    break;
        }
        return total;
    }
};

bool flow_short(const int x[100], const int n[100], const int tele_at[22], const int *eu, const int *ev, int ne)
{
    static thread_local flow_net net;
    // Node of a cell's exit side is 2 + cell, entry side 102 + cell; a pair
    // uses the nodes of its lower code's cell.
    int merged[100];
    for (int i = 0; i < 100; i++)
        merged[i] = i;
    for (int t = RL_TELE_A2; t <= RL_TELE_C2; t++) {
        int a = tele_at[t - 3], y = tele_at[t];
        if (a >= 0 && y >= 0)
            merged[y] = a;
    }
    net.init(202);
    int need = 0, exit_edge[100], entry_edge[100];
    for (int i = 0; i < 100; i++) {
        exit_edge[i] = entry_edge[i] = -1;
        if (merged[i] != i)
            continue;
        if (x[i] > 0) {
            exit_edge[i] = net.ne;
            net.add(0, 2 + i, x[i]);
            need += x[i];
        }
        if (n[i] > 0) {
            entry_edge[i] = net.ne;
            net.add(102 + i, 1, n[i]);
        }
    }
    // Most exits take a free entry at once: matched greedily first, they leave
    // the search for augmenting paths only the few that conflict. An exit or
    // entry with a single way to go is matched before the others.
    int mids[400], exits_of[100] = {0}, entries_of[100] = {0};
    for (int e = 0; e < ne; e++) {
        int u = merged[eu[e]], v = merged[ev[e]];
        mids[e] = net.ne;
        net.add(2 + u, 102 + v, 1 << 20);
        exits_of[u]++;
        entries_of[v]++;
    }
    int greedy = 0;
    for (int round = 0; round < 2; round++)
        for (int e = 0; e < ne; e++) {
            int u = merged[eu[e]], v = merged[ev[e]];
            int out = exit_edge[u], in = entry_edge[v];
            if (out < 0 || in < 0 || (round == 0 && exits_of[u] > 1 && entries_of[v] > 1))
                continue;
            int f = std::min(net.cap[out], net.cap[in]);
            for (int k : {out, mids[e], in}) {
                net.cap[k] -= f;
                net.cap[k ^ 1] += f;
            }
            greedy += f;
        }
    return greedy < need && greedy + net.run(0, 1, need - greedy) < need;
}

// Cut cells: when removing cell v cuts off a region R that holds neither
// the token, the goal nor a teleport, every visit to R starts and ends on v.
// v then needs an entry for each return (plus its first arrival) and an exit
// for each trip (plus one to leave for good).  A lone cell w behind v makes
// exactly x[w] trips.
struct cut_search {
    const int *x;
    uint16_t links[100];  // bit d-1: linked to neighbour in direction d; bit 4: teleport partner
    int partner[100];
    int disc[100], low[100], size[100], trips[100], timer;
    uint8_t flags[100];  // 1 goal, 2 teleport, 4 token inside the subtree

    void visit(int v, int parent)
    {
        disc[v] = low[v] = ++timer;
        size[v] = 1;
        trips[v] = 0;
        for (int d = 0; d < 5; d++) {
            if (!(links[v] >> d & 1))
                continue;
            int w = d < 4 ? near()[v][d + 1] : partner[v];
            if (!disc[w]) {
                visit(w, v);
                low[v] = std::min(low[v], low[w]);
                size[v] += size[w];
                flags[v] |= flags[w];
                if (low[w] >= disc[v] && !flags[w])
                    trips[v] += size[w] == 1 ? x[w] : 1;
            } else if (w != parent) {
                low[v] = std::min(low[v], disc[w]);
            }
        }
    }
};

bool cut_short(const rl_board &b, const int x[100], const int n[100], const int tele_at[22], const int *eu,
    const int *ev, const int *ed, int ne)
{
    static thread_local cut_search cs;
    cs.x = x;
    for (int i = 0; i < 100; i++) {
        cs.links[i] = 0;
        cs.disc[i] = 0;
        cs.partner[i] = -1;
        int c = b.cell[i];
        cs.flags[i] = (c == RL_GOAL ? 1 : 0) | (rl_is_tele(c) ? 2 : 0) | (i == b.pos ? 4 : 0);
        if (rl_is_tele(c)) {
            int q = tele_at[rl_tele_partner(c)];
            if (q >= 0) {
                cs.partner[i] = q;
                cs.links[i] |= 16;
            }
        }
    }
    static const int back_dir[5] = {0, RL_LEFT, RL_RIGHT, RL_UP, RL_DOWN};
    for (int e = 0; e < ne; e++) {
        int u = eu[e], v = ev[e], d = ed[e];
        cs.links[u] |= 1 << (d - 1);
        cs.links[v] |= 1 << (back_dir[d] - 1);
    }
    cs.timer = 0;
    cs.visit(b.pos, -1);
    for (int v = 0; v < 100; v++) {
        int t = cs.disc[v] ? cs.trips[v] : 0;
        if (t == 0)
            continue;
        int c = b.cell[v];
        if (c == RL_GOAL || (rl_is_tele(c) && v != b.pos))
            continue;
        if (n[v] < t + (v != b.pos) || x[v] < t + 1)
            return true;
    }
    return false;
}

// True when no completion can exist.  Only used on boards that hold one goal,
// where every reason below is sound:
// each live cell still has to be entered (or landed on) and left its number of
// times, every step runs between neighbours that allow it, and the walk must
// end on the goal.
bool dead_state(const rl_board &b)
{
    if (b.goals != 1)
        return true;
    const int p = b.pos;
    const int tc = b.cell[p];
    if (tc == RL_GOAL)
        return true;  // leaving the goal destroys it
    if (tc == RL_EMPTY)
        return false;

    int x[100], n[100], tele_at[22];
    std::fill(tele_at, tele_at + 22, -1);
    int goal = -1;
    for (int i = 0; i < 100; i++) {
        int c = b.cell[i];
        x[i] = n[i] = 0;
        if (c == RL_EMPTY)
            continue;
        int here = i == p;
        if (rl_is_number(c)) {
            x[i] = c;
            n[i] = c - here;
        } else if (c == RL_START) {
            if (!here)
                return true;  // can never be entered, so never cleared
            x[i] = 1;
        } else if (c == RL_GOAL) {
            n[i] = 1;
            goal = i;
        } else {
            x[i] = 1;
            n[i] = !here;
            if (rl_is_tele(c))
                tele_at[c] = i;
        }
    }

    // Possible steps; a step into a teleport continues from its partner.
    int eu[400], ev[400], el[400], ed[400], ne = 0;
    int sum_in[100] = {0}, sum_out[100] = {0}, out_deg[100] = {0}, out_goal[100] = {0};
    for (int u = 0; u < 100; u++) {
        if (x[u] == 0)
            continue;
        for (int d = 1; d <= 4; d++) {
            int v = near()[u][d];
            if (v < 0 || n[v] == 0 || !edge_ok(b, u, v, d))
                continue;
            int cv = b.cell[v];
            int land = rl_is_tele(cv) ? tele_at[rl_tele_partner(cv)] : v;
            if (land < 0)
                land = v;  // a lone half: entered once and emptied, the token stays
            eu[ne] = u;
            ev[ne] = v;
            el[ne] = land;
            ed[ne] = d;
            ne++;
            sum_out[u] += n[v];
            sum_in[v] += x[u];
            out_deg[u]++;
            if (v == goal)
                out_goal[u]++;
        }
    }

    // Counts: a cell cannot be left more often than its neighbours can take the
    // token in, nor entered more often than they can send it.
    int only_goal = 0;
    for (int i = 0; i < 100; i++) {
        int c = b.cell[i];
        if (c == RL_EMPTY || c == RL_GOAL)
            continue;
        bool tele_spare = rl_is_tele(c) && i != p;  // may be the entered half
        if (!tele_spare && sum_out[i] < x[i])
            return true;
        if (!rl_is_tele(c) && sum_in[i] < n[i])
            return true;
        if (!tele_spare && out_deg[i] > 0 && out_deg[i] == out_goal[i]) {
            // Its only way out is the goal: it has to be the last cell.
            if (x[i] > 1 || ++only_goal > 1)
                return true;
        }
    }

    // Forward: every live cell reachable from the token.
    uint8_t reached[100] = {0}, at[100] = {0};
    int queue[100], qh = 0, qt = 0;
    // Edges grouped by source for the walks below.
    int first_out[101] = {0};
    {
        for (int e = 0; e < ne; e++)
            first_out[eu[e] + 1]++;
        for (int i = 0; i < 100; i++)
            first_out[i + 1] += first_out[i];
    }
    // eu is filled in increasing u, so edge e of u lies at first_out[u] + k.
    queue[qt++] = p;
    at[p] = 1;
    reached[p] = 1;
    while (qh < qt) {
        int u = queue[qh++];
        for (int e = first_out[u]; e < first_out[u + 1]; e++) {
            reached[ev[e]] = 1;
            int l = el[e];
            reached[l] = 1;
            if (!at[l]) {
                at[l] = 1;
                queue[qt++] = l;
            }
        }
    }
    // A lone teleport half (its partner used up, as the game's undo leaves
    // it) is entered like a 1, and entering it may end the game off the goal.
    bool lone = false;
    for (int t = RL_TELE_A1; t <= RL_TELE_C2; t++)
        lone |= tele_at[t] >= 0 && tele_at[t] != p && tele_at[rl_tele_partner(t)] < 0;
    for (int i = 0; i < 100; i++)
        if (b.cell[i] != RL_EMPTY && !reached[i] && !(lone && i == goal))
            return true;

    // Backward: every place the token must stand on can still reach the goal.
    int rfirst[101] = {0}, redge[400];
    for (int e = 0; e < ne; e++)
        rfirst[el[e] + 1]++;
    for (int i = 0; i < 100; i++)
        rfirst[i + 1] += rfirst[i];
    {
        int fill[100];
        std::copy(rfirst, rfirst + 100, fill);
        for (int e = 0; e < ne; e++)
            redge[fill[el[e]]++] = eu[e];
    }
    uint8_t back[100] = {0};
    qh = qt = 0;
    queue[qt++] = goal;
    back[goal] = 1;
    // The game also ends when entering a lone half leaves only the goal: such
    // a walk ends there instead.
    for (int i = 0; i < 100; i++)
        if (rl_is_tele(b.cell[i]) && i != p && tele_at[rl_tele_partner(b.cell[i])] < 0 && !back[i]) {
            back[i] = 1;
            queue[qt++] = i;
        }
    while (qh < qt) {
        int l = queue[qh++];
        for (int k = rfirst[l]; k < rfirst[l + 1]; k++) {
            int u = redge[k];
            if (!back[u]) {
                back[u] = 1;
                queue[qt++] = u;
            }
        }
    }
    if (!back[p])
        return true;
    for (int i = 0; i < 100; i++) {
        int c = b.cell[i];
        if (c == RL_EMPTY || i == p)
            continue;
        int partner = rl_is_tele(c) ? tele_at[rl_tele_partner(c)] : -1;
        if (partner >= 0) {
            // One of the pair is where the token lands and goes on from.
            if (!back[i] && !back[partner])
                return true;
        } else if (!back[i]) {
            return true;
        }
    }
    if (cut_short(b, x, n, tele_at, eu, ev, ed, ne))
        return true;
    // The flow counts every exit, the last lone half's included: only sound without one.
    return !lone && flow_short(x, n, tele_at, eu, ev, ne);
}

int search(ctx &c)
{
    // Positions on the route to avoid are neither looked up nor stored: what
    // counts there depends on the moves that led to them.
    bool on_avoid = c.avoid && c.avoid->compare(0, c.path.size(), c.path) == 0;
    int stored;
    bool known = !on_avoid && c.memo.find(c.h[0], c.h[1], stored);
    // Listing solutions walks winnable positions again (each time by another
    // route), but never a position already proven lost.
    if (known && (!c.lines || stored == 0))
        return stored;
    if (++c.nodes > c.limit || ((c.nodes & 1023) == 0 && c.cancel && c.cancel->load(std::memory_order_relaxed))) {
        c.aborted = true;
        return 0;
    }
    const uint64_t nodes_before = c.nodes;
    if (c.regular && dead_state(c.b)) {
        c.memo.put(c.h[0], c.h[1], 0, 1);
        return 0;
    }

    // Warnsdorff order: winning moves first, then the landing with the fewest
    // onward moves, so a solution turns up early.
    int dirs[4], score[4], nm = 0;
    for (int d = 1; d <= 4; d++) {
        if (!rl_legal(c.b, d))
            continue;
        rl_undo u;
        rl_apply(c.b, d, &u);
        int s = 0;
        if (rl_won(c.b))
            s = -1;
        else
            for (int e = 1; e <= 4; e++)
                s += rl_legal(c.b, e);
        rl_revert(c.b, u);
        if (s == 0)
            continue;  // a dead end that does not win
        if (c.seed && s > 0) {
            uint64_t z = c.h[0] ^ c.seed ^ (uint64_t)d;
            s = 1 + (int)(splitmix(z) & 255);
        }
        int k = nm++;
        while (k > 0 && score[k - 1] > s) {
            dirs[k] = dirs[k - 1];
            score[k] = score[k - 1];
            k--;
        }
        dirs[k] = d;
        score[k] = s;
    }

    int total = 0;
    for (int m = 0; m < nm; m++) {
        rl_undo u;
        rl_apply(c.b, dirs[m], &u);
        hash_move(c, u);
        c.path.push_back(rl_dir_letter(dirs[m]));
        int sub;
        if (rl_won(c.b)) {
            sub = 1;
            if (c.avoid && c.path == *c.avoid) {
                sub = 0;
            } else {
                if (!c.have_first) {
                    c.first = c.path;
                    c.have_first = true;
                }
                if (c.lines)
                    c.lines->push_back(c.path);
            }
        } else {
            sub = search(c);
        }
        c.path.pop_back();
        // Undo the hash before the board, since it reads the changed cells.
        hash_move(c, u);
        rl_revert(c.b, u);
        if (c.aborted)
            return 0;
        total += sub;
        if (total >= c.cap) {
            total = c.cap;
            break;
        }
    }
    if (!on_avoid && !known)
        c.memo.put(c.h[0], c.h[1], total, c.nodes - nodes_before);
    return total;
}

}  // namespace

// Ready to search from board b (whose counts must be right).
static void start(ctx &c, const rl_board &b, int cap, uint64_t node_limit, uint64_t order_seed,
    const std::string *avoid, const std::atomic<bool> *cancel)
{
    c.z = &keys();
    c.cancel = cancel;
    c.b = b;
    c.cap = std::max(1, std::min(cap, (int)SV_MAX_CAP));
    c.nodes = 0;
    c.limit = node_limit;
    c.seed = order_seed;
    c.avoid = avoid;
    c.lines = nullptr;
    c.aborted = c.have_first = false;

    // Pruning assumes a single goal and teleport codes used once each; mid-level
    // a half may stand alone (the token landed on it, or the game's undo left
    // its partner used up).
    int count[22] = {0};
    for (int i = 0; i < 100; i++)
        count[c.b.cell[i]]++;
    c.regular = count[RL_GOAL] == 1;
    for (int t = 16; t <= 21; t++)
        if (count[t] > 1)
            c.regular = false;

    c.h[0] = c.h[1] = 0;
    for (int i = 0; i < 100; i++)
        for (int k = 0; k < 2; k++)
            c.h[k] ^= c.z->cell[k][i][c.b.cell[i]];
    for (int k = 0; k < 2; k++)
        c.h[k] ^= c.z->pos[k][c.b.pos];
}

static sv_result run(const rl_board &from, int cap, uint64_t node_limit, uint64_t order_seed, const std::string *avoid,
    const std::atomic<bool> *cancel = nullptr)
{
    sv_result r{0, true, 0, std::string()};
    if (rl_won(from)) {
        r.solutions = 1;
        return r;
    }
    ctx c(SV_MEMO_BYTES);
    start(c, from, cap, node_limit, order_seed, avoid, cancel);
    r.solutions = search(c);
    r.complete = !c.aborted;
    r.nodes = c.nodes;
    r.moves = c.first;
    if (c.aborted)
        r.solutions = c.have_first ? 1 : 0;
    return r;
}

sv_answer sv_position(const rl_board &b, uint64_t node_limit, const std::atomic<bool> *cancel, size_t memo_bytes)
{
    sv_answer a{SV_UNKNOWN, 0, std::string()};
    if (b.pos < 0 || b.pos >= 100)
        return a;
    if (rl_won(b)) {
        a.state = SV_WON;
        return a;
    }
    ctx c(memo_bytes);
    start(c, b, 1, node_limit, 0, nullptr, cancel);
    int found = search(c);
    a.nodes = c.nodes;
    if (c.have_first) {
        a.state = SV_WINNABLE;
        a.moves = c.first;
    } else if (!c.aborted && found == 0) {
        a.state = SV_LOST;
    }
    return a;
}
sv_result sv_solve(
    const int8_t grid[100], int cap, uint64_t node_limit, uint64_t order_seed, const std::atomic<bool> *cancel)
{
    rl_board b;
    if (!rl_init(b, grid))
        return sv_result{0, true, 0, std::string()};
    return run(b, cap, node_limit, order_seed, nullptr, cancel);
}

sv_result sv_solve_from(const rl_board &b, int cap, uint64_t node_limit) { return run(b, cap, node_limit, 0, nullptr); }

sv_result sv_other(const int8_t grid[100], const std::string &avoid, uint64_t node_limit, uint64_t order_seed)
{
    rl_board b;
    if (!rl_init(b, grid))
        return sv_result{0, true, 0, std::string()};
    return run(b, 1, node_limit, order_seed, &avoid);
}

sv_lines sv_solutions(const int8_t grid[100], int cap, uint64_t node_limit)
{
    sv_lines out{{}, true, 0};
    rl_board b;
    if (!rl_init(b, grid))
        return out;
    ctx c(SV_MEMO_BYTES);
    start(c, b, cap, node_limit, 0, nullptr, nullptr);
    c.lines = &out.lines;
    search(c);
    out.complete = !c.aborted;
    out.nodes = c.nodes;
    // A subtree stops at the cap on its own count, so the list may run over.
    if (out.lines.size() > (size_t)c.cap)
        out.lines.resize(c.cap);
    return out;
}

std::vector<sv_trap> sv_traps(
    const int8_t grid[100], const std::string &line, uint64_t node_limit, const std::atomic<bool> *cancel)
{
    std::vector<sv_trap> traps;
    rl_board b;
    if (!rl_init(b, grid))
        return traps;
    for (size_t i = 0; i < line.size(); i++) {
        int along = rl_letter_dir(line[i]);
        for (int d = 1; d <= 4; d++) {
            if (d == along || !rl_legal(b, d))
                continue;
            rl_undo u;
            rl_apply(b, d, &u);
            if (sv_position(b, node_limit, cancel).state == SV_LOST)
                traps.push_back({(int)i, rl_dir_letter(d), u.pos});
            rl_revert(b, u);
        }
        if (!along || !rl_legal(b, along))
            break;
        rl_undo u;
        rl_apply(b, along, &u);
    }
    return traps;
}

int sv_decisions(const int8_t grid[100], const std::string &line)
{
    int decisions = 0;
    rl_board b;
    if (!rl_init(b, grid))
        return 0;
    for (char m : line) {
        int go = rl_letter_dir(m);
        if (!go || !rl_legal(b, go))
            break;
        int legal = 0;
        for (int d = 1; d <= 4; d++)
            legal += rl_legal(b, d);
        decisions += legal > 1;
        rl_undo u;
        rl_apply(b, go, &u);
    }
    return decisions;
}
