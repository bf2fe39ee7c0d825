#include "game/reasoning.h"

#include <algorithm>

#include "game/moves.h"

namespace {

// What is left to do on a board the game can make: how often each cell must
// still be left (x) and entered (n), and which steps may ever be taken.
// Cells only ever empty and arrows never turn, so every later step is one of
// the steps allowed now: reasoning over them never rules out a real line.
struct model {
    const rl_board *b;
    int p, goal;
    int x[100], n[100];
    int partner[100];  // the other half of a teleport pair still on the board, or -1
    uint8_t out[100];  // bit d-1: the step in direction d may be taken
    int land[100][5];  // where that step leaves the token
};

int colour(int i) { return (i / 10 + i % 10) & 1; }

bool step_ok(const rl_board &b, const model &m, int u, int v, int d)
{
    int cu = b.cell[u], cv = b.cell[v];
    if (m.x[u] == 0 || m.n[v] == 0 || cv == RL_START)
        return false;
    if (rl_is_arrow(cu) && rl_arrow_dir(cu) != d)
        return false;
    return !rl_is_arrow(cv) || rl_arrow_dir(cv) == d;
}

// False on a board the game cannot make; the deductions assume one goal, each
// teleport code once and every half but the token's with its partner.
bool build(const rl_board &b, model &m)
{
    m.b = &b;
    m.p = b.pos;
    m.goal = -1;
    int where[22];
    std::fill(where, where + 22, -1);
    for (int i = 0; i < 100; i++) {
        int c = b.cell[i];
        if (c == RL_GOAL) {
            if (m.goal >= 0)
                return false;
            m.goal = i;
        }
        if (rl_is_tele(c)) {
            if (where[c] >= 0)
                return false;
            where[c] = i;
        }
    }
    if (m.goal < 0 || b.cell[m.p] == RL_EMPTY || b.cell[m.p] == RL_GOAL)
        return false;
    for (int i = 0; i < 100; i++) {
        int c = b.cell[i], here = i == m.p;
        m.partner[i] = rl_is_tele(c) ? where[rl_tele_partner(c)] : -1;
        if (rl_is_tele(c) && (m.partner[i] >= 0) == here)
            return false;
        m.x[i] = m.n[i] = 0;
        if (rl_is_number(c)) {
            m.x[i] = c;
            m.n[i] = c - here;
        } else if (c == RL_GOAL) {
            m.n[i] = 1;
        } else if (c != RL_EMPTY) {
            m.x[i] = 1;
            m.n[i] = !here;
        }
    }
    for (int u = 0; u < 100; u++) {
        m.out[u] = 0;
        for (int d = 1; d <= 4; d++) {
            int v = rl_neighbour(u, d);
            m.land[u][d] = -1;
            if (v < 0 || !step_ok(b, m, u, v, d))
                continue;
            m.out[u] |= 1 << (d - 1);
            m.land[u][d] = m.partner[v] >= 0 ? m.partner[v] : v;
        }
    }
    return true;
}

bool tele_spare(const model &m, int i) { return m.partner[i] >= 0; }  // a half of a pair

// Nothing can step into a cell that still has to be entered; a pair needs
// one of its halves entered.
int orphan(const model &m)
{
    int ways_in[100] = {0};
    for (int u = 0; u < 100; u++)
        for (int d = 1; d <= 4; d++)
            if (m.out[u] >> (d - 1) & 1)
                ways_in[rl_neighbour(u, d)]++;
    for (int i = 0; i < 100; i++) {
        if (m.n[i] == 0 || ways_in[i] > 0)
            continue;
        if (tele_spare(m, i) && ways_in[m.partner[i]] > 0)
            continue;
        return i;
    }
    return -1;
}

// Every live cell has to be entered or stood on, so the token must reach it;
// every cell it stands on must then reach the goal. A pair is entered at one
// half and stood on at the other, either way round.
int island(const model &m)
{
    const rl_board &b = *m.b;
    uint8_t touched[100] = {0}, at[100] = {0};
    int queue[100], qh = 0, qt = 0;
    queue[qt++] = m.p;
    at[m.p] = touched[m.p] = 1;
    while (qh < qt) {
        int u = queue[qh++];
        if (u == m.goal)
            continue;  // leaving the goal loses it
        for (int d = 1; d <= 4; d++) {
            int l = m.land[u][d];
            if (l < 0)
                continue;
            touched[rl_neighbour(u, d)] = touched[l] = 1;
            if (!at[l]) {
                at[l] = 1;
                queue[qt++] = l;
            }
        }
    }
    for (int i = 0; i < 100; i++)
        if (b.cell[i] != RL_EMPTY && !touched[i])
            return i;

    uint8_t back[100] = {0};
    back[m.goal] = 1;
    for (bool grew = true; grew;) {
        grew = false;
        for (int u = 0; u < 100; u++)
            for (int d = 1; d <= 4 && !back[u]; d++)
                if (m.land[u][d] >= 0 && back[m.land[u][d]])
                    back[u] = grew = 1;
    }
    for (int i = 0; i < 100; i++) {
        if (b.cell[i] == RL_EMPTY || back[i])
            continue;
        if (tele_spare(m, i) && back[m.partner[i]])
            continue;
        return i;
    }
    return -1;
}

// A cell is left x times, each time into a neighbour that can still take the
// token, and entered n times, each from a neighbour still to be left. A pair
// takes one entry between its halves, the goal one. Only one cell can be left
// into the goal, and only once.
int count(const model &m)
{
    int ways_in[100] = {0}, into_goal_only = 0;
    for (int u = 0; u < 100; u++)
        for (int d = 1; d <= 4; d++)
            if (m.out[u] >> (d - 1) & 1)
                ways_in[rl_neighbour(u, d)] += m.x[u];
    for (int i = 0; i < 100; i++) {
        if (m.x[i] == 0 && m.n[i] == 0)
            continue;
        if (!tele_spare(m, i) && ways_in[i] < m.n[i])
            return i;
        if (m.x[i] == 0)
            continue;
        int ways_out = 0, pair_seen = -1;
        bool only_goal = m.out[i] != 0;
        for (int d = 1; d <= 4; d++) {
            if (!(m.out[i] >> (d - 1) & 1))
                continue;
            int v = rl_neighbour(i, d);
            only_goal = only_goal && v == m.goal;
            if (tele_spare(m, v)) {
                if (pair_seen == std::min(v, m.partner[v]))
                    continue;
                pair_seen = std::min(v, m.partner[v]);
                ways_out += 1;
            } else {
                ways_out += m.n[v];
            }
        }
        if (tele_spare(m, i)) {
            // One half is entered, the other left once: either may be the one.
            int q = m.partner[i];
            if (i < q && m.out[i] == 0 && m.out[q] == 0)
                return i;
            continue;
        }
        if (ways_out < m.x[i])
            return i;
        if (only_goal && (m.x[i] > 1 || ++into_goal_only > 1))
            return i;
    }
    return -1;
}

// Cells linked by a step either way, or by a pair: the token passes between
// regions of the board only along these.
struct links {
    const model *m;
    int disc[100], low[100], size[100], timer;
    uint8_t special[100];  // the subtree holds the goal or a teleport
    int trips[100];        // visits the rooms hanging below a cell need
    bool big[100];         // one of those rooms is more than one cell

    int other(int v, int k) const
    {
        if (k < 4)
            return m->out[v] >> k & 1 ? rl_neighbour(v, k + 1) : -1;
        return m->partner[v];
    }
    bool linked(int v, int w, int d) const
    {
        // The step v -> w in direction d, or w -> v against it.
        static const int back[5] = {0, RL_LEFT, RL_RIGHT, RL_UP, RL_DOWN};
        return (m->out[v] >> (d - 1) & 1) || (m->out[w] >> (back[d] - 1) & 1);
    }
    void visit(int v, int parent)
    {
        disc[v] = low[v] = ++timer;
        size[v] = 1;
        trips[v] = 0;
        big[v] = false;
        special[v] = m->b->cell[v] == RL_GOAL || m->partner[v] >= 0;
        for (int k = 0; k < 5; k++) {
            int w;
            if (k < 4) {
                w = rl_neighbour(v, k + 1);
                if (w < 0 || m->b->cell[w] == RL_EMPTY || !linked(v, w, k + 1))
                    continue;
            } else {
                w = m->partner[v];
                if (w < 0)
                    continue;
            }
            if (!disc[w]) {
                visit(w, v);
                low[v] = std::min(low[v], low[w]);
                size[v] += size[w];
                special[v] |= special[w];
                // The part below w hangs on v alone: a room behind door v.
                if (low[w] >= disc[v] && !special[w]) {
                    trips[v] += size[w] == 1 ? m->x[w] : 1;
                    big[v] = big[v] || size[w] > 1;
                }
            } else if (w != parent) {
                low[v] = std::min(low[v], disc[w]);
            }
        }
    }
};

// A room behind one door, holding neither the goal nor a teleport, is
// entered from the door and left back into it on every visit; the door is
// then left once more. A single cell behind the door (a pendant) is visited
// once per leaving it needs.
int door(const model &m, int &how)
{
    static thread_local links g;
    g.m = &m;
    g.timer = 0;
    std::fill(g.disc, g.disc + 100, 0);
    g.visit(m.p, -1);
    for (int v = 0; v < 100; v++) {
        int t = g.disc[v] ? g.trips[v] : 0;
        if (t == 0)
            continue;
        how = g.big[v] ? RS_ROOM : RS_PENDANT;
        // A door at the goal or at a teleport is never stood on again after.
        int c = m.b->cell[v];
        if (c == RL_GOAL || rl_is_tele(c))
            return v;
        if (m.x[v] < t + 1 || m.n[v] < t + (v != m.p))
            return v;
    }
    // The token on a cell with one linked neighbour: each return comes from it.
    int p = m.p, only = -1, links_here = 0;
    for (int d = 1; d <= 4; d++) {
        int w = rl_neighbour(p, d);
        if (w >= 0 && m.b->cell[w] != RL_EMPTY && g.linked(p, w, d)) {
            only = w;
            links_here++;
        }
    }
    if (links_here == 1 && m.x[p] > 1) {
        how = RS_PENDANT;
        int c = m.b->cell[only];
        if (c == RL_GOAL || rl_is_tele(c) || m.n[only] < m.x[p] || m.x[only] < m.x[p])
            return p;
    }
    return -1;
}

// Each move changes the square's colour; a pair adds one change when its
// halves differ. Every win leaves the same number of cells, so the colour the
// token ends on is fixed.
bool parity_wrong(const model &m)
{
    int shift = 0;
    for (int i = 0; i < 100; i++)
        if (m.partner[i] > i)
            shift += colour(i) != colour(m.partner[i]);
    return (colour(m.p) + rl_moves_left(*m.b) + shift) % 2 != colour(m.goal);
}

struct search {
    long nodes, budget;
    unsigned used;
};

const int NEVER = 1 << 20;

int depth_of(rl_board &b, int limit, search &s, int &how)
{
    if (++s.nodes > s.budget)
        return NEVER;
    rs_verdict v = rs_deduce(b);
    if (v.lost) {
        s.used |= 1u << v.how;
        how = v.how;
        return 0;
    }
    if (limit == 0)
        return NEVER;
    int worst = -1;
    for (int d = 1; d <= 4; d++) {
        if (!rl_legal(b, d))
            continue;
        rl_undo u;
        rl_apply(b, d, &u);
        int h = RS_NONE, r = rl_won(b) ? NEVER : depth_of(b, limit - 1, s, h);
        rl_revert(b, u);
        if (r >= NEVER)
            return NEVER;
        if (r > worst) {
            worst = r;
            how = h;
        }
    }
    return worst + 1;
}

}  // namespace

const char *rs_name(int deduction)
{
    static const char *const names[RS_DEDUCTION_COUNT] = {
        "none", "stuck", "orphan", "island", "count", "pendant", "room", "parity"};
    return deduction > 0 && deduction < RS_DEDUCTION_COUNT ? names[deduction] : names[0];
}

rs_verdict rs_deduce(const rl_board &b)
{
    rs_verdict v{false, RS_NONE, -1};
    if (b.pos < 0 || b.pos >= 100 || rl_won(b))
        return v;
    v.lost = true;
    v.cell = b.pos;
    v.how = RS_STUCK;
    if (!rl_any_move(b))
        return v;
    model m;
    if (!build(b, m)) {
        // On the goal of a one-goal board: the next move destroys it.
        if (b.cell[b.pos] == RL_GOAL && b.goals == 1)
            return v;
        return rs_verdict{false, RS_NONE, -1};
    }
    if ((v.cell = orphan(m)) >= 0) {
        v.how = RS_ORPHAN;
        return v;
    }
    if ((v.cell = island(m)) >= 0) {
        v.how = RS_ISLAND;
        return v;
    }
    if ((v.cell = count(m)) >= 0) {
        v.how = RS_COUNT;
        return v;
    }
    if ((v.cell = door(m, v.how)) >= 0)
        return v;
    if (parity_wrong(m)) {
        v.how = RS_PARITY;
        v.cell = m.goal;
        return v;
    }
    return rs_verdict{false, RS_NONE, -1};
}

rs_refutation rs_refute(const rl_board &b, int dir, int cap, long budget)
{
    rs_refutation r{false, RS_NONE, -1, 0, 0};
    if (dir < 1 || dir > 4 || b.pos < 0 || b.pos >= 100 || !rl_legal(b, dir))
        return r;
    rl_board after = b;
    rl_undo u;
    rl_apply(after, dir, &u);
    if (rl_won(after))
        return r;
    search s{0, budget, 0};
    int how = RS_NONE;
    int depth = depth_of(after, std::max(0, cap), s, how);
    r.nodes = s.nodes;
    if (depth >= NEVER || s.nodes > budget)
        return r;
    r.refuted = true;
    r.how = how;
    r.depth = depth;
    r.used = s.used;
    return r;
}
