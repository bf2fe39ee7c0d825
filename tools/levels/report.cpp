/*
 * Measures each level for a Markdown report and writes that report into a document between two
 * marker lines. rep_measure_level solves a grid, lists up to REP_LINES solutions and walks the
 * first one. Along that walk, rep_measure_human counts decisions and traps, and uses the memoised
 * longest-line search to give each trap a depth. The route helpers then mark bounce cells, hubs
 * and whether the solution is unique up to trip order. rep_table renders one row per level, then
 * one summary row per ten levels through rep_summarise, and rep_update_doc splices the tables into
 * a file.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <unordered_map>

#include "game/moves.h"
#include "game/solver.h"
#include "routes.h"

rep_stats rep_cells(const int8_t grid[100])
{
    // s{} zeroes every field, including length, solutions, complete and nodes, which only
    // rep_measure fills in.
    rep_stats s{};
    // Each test below is independent, so one code can count in several fields; number_sum and
    // highest take only codes rl_is_number accepts.
    for (int i = 0; i < 100; i++) {
        int c = grid[i];
        if (c > 0 && c <= RL_MAX_CODE)
            s.cells++;
        if (c == 1)
            s.plain++;
        if (c >= 2 && c <= 9)
            s.numbers++;
        if (rl_is_number(c)) {
            s.number_sum += c;
            s.highest = std::max(s.highest, c);
        }
        if (rl_is_arrow(c))
            s.arrows++;
        if (c >= 16 && c <= 18)
            s.pairs++;
    }
    return s;
}

namespace {

// Longest path search: every move uses up part of the board, so positions
// never repeat along a line and the best line from a position can be stored.
struct longest {
    // The one working board: run applies each move to it, recurses, then reverts, so it is back at
    // the entry position whenever run returns.
    rl_board b;
    // Position hash to the longest line from that position; positions that cut the search short
    // are never stored here.
    std::unordered_map<uint64_t, int> memo;
    // Positions still allowed to be expanded; only cache misses use it up.
    int budget;
    bool capped = false;

    uint64_t key() const
    {
        // FNV-1a-style hash: the offset basis is mixed with the token's cell, then each cell code
        // is xored in and multiplied by the FNV prime.
        uint64_t h = 1469598103934665603ull ^ (uint64_t)b.pos;
        for (int i = 0; i < 100; i++)
            h = (h ^ b.cell[i]) * 1099511628211ull;
        return h;
    }

    int run()
    {
        uint64_t k = key();
        auto it = memo.find(k);
        // A cached position costs no budget, so repeated positions are free.
        if (it != memo.end())
            return it->second;
        // Out of budget: this position counts as a dead end and is left out of the memo, so the
        // answer becomes the longest line found so far.
        if (budget-- <= 0) {
            capped = true;
            return 0;
        }
        // Fewest onward moves first, the order that finds long lines early.
        int dirs[4], onward[4], n = 0;
        // Insertion sort of the legal directions by how many legal moves follow each; it is
        // stable, so ties keep the order 1 to 4. Example: if direction 2 leaves 3 onward moves and
        // direction 4 leaves 1, direction 4 is tried first.
        for (int d = 1; d <= 4; d++) {
            if (!rl_legal(b, d))
                continue;
            rl_undo u;
            rl_apply(b, d, &u);
            // This k shadows the position key only inside the loop; memo[k] below stores under the
            // key again.
            int k = 0;
            for (int e = 1; e <= 4; e++)
                k += rl_legal(b, e);
            rl_revert(b, u);
            int j = n++;
            for (; j > 0 && onward[j - 1] > k; j--) {
                dirs[j] = dirs[j - 1];
                onward[j] = onward[j - 1];
            }
            dirs[j] = d;
            onward[j] = k;
        }
        int best = 0;
        for (int i = 0; i < n; i++) {
            rl_undo u;
            rl_apply(b, dirs[i], &u);
            // 1 + counts the move just applied; a position with no legal move keeps best at 0.
            best = std::max(best, 1 + run());
            rl_revert(b, u);
        }
        memo[k] = best;
        return best;
    }
};

}  // namespace

int rep_longest_line(const rl_board &b, int budget, bool *capped)
{
    // A fresh searcher per call, so the memo, budget and capped flag never carry over from one
    // trap to the next.
    longest l;
    l.b = b;
    l.budget = budget;
    int n = l.run();
    if (capped)
        *capped = l.capped;
    return n;
}

rep_human rep_measure_human(const int8_t grid[100], const std::string &solution, uint64_t limit)
{
    rep_human h;
    // The solver supplies the traps and decision count; the walk below only adds a depth for each
    // trap.
    h.traps = sv_traps(grid, solution, limit);
    h.decisions = sv_decisions(grid, solution);
    const std::vector<sv_trap> &traps = h.traps;
    // Index of the first trap not yet measured; the walk only moves it forward, so traps must come
    // ordered by at.
    size_t next = 0;
    rl_board b;
    // If the grid cannot be set up, the traps and decisions are kept but trap_depths stays empty.
    if (!rl_init(b, grid))
        return h;
    for (size_t i = 0; i < solution.size(); i++) {
        // Every trap recorded at step i is played from the board as it stands before solution[i],
        // measured, and undone. Example: traps at 0, 0 and 3 are measured at i = 0 (two of them)
        // and at i = 3.
        for (; next < traps.size() && traps[next].at == (int)i; next++) {
            rl_undo u;
            rl_apply(b, rl_letter_dir(traps[next].move), &u);
            bool capped = false;
            h.trap_depths.push_back(rep_longest_line(b, REP_DEPTH_BUDGET, &capped));
            h.deep_capped |= capped;
            rl_revert(b, u);
        }
        int go = rl_letter_dir(solution[i]);
        // An illegal or unknown letter ends the walk, so traps after it get no depth and
        // trap_depths can be shorter than traps.
        if (!go || !rl_legal(b, go))
            break;
        rl_undo u;
        rl_apply(b, go, &u);
    }
    return h;
}

int rep_late_traps(const rep_human &h, int depth)
{
    // Example: depths {4, 12, 10} with depth 10 gives 2.
    return (int)std::count_if(h.trap_depths.begin(), h.trap_depths.end(), [&](int d) { return d >= depth; });
}

rep_stats rep_measure(const src_level &lv, uint64_t limit)
{
    rep_stats s = rep_cells(lv.grid);
    // A limit of 2 on solutions is what keeps solutions at 0, 1 or 2; length is 0 when none is
    // found.
    sv_result r = sv_solve(lv.grid, 2, limit);
    s.length = (int)r.moves.size();
    s.solutions = r.solutions;
    s.complete = r.complete;
    s.nodes = r.nodes;
    return s;
}

rep_level rep_measure_level(const src_level &lv, uint64_t limit)
{
    rep_level m;
    m.s = rep_measure(lv, limit);
    sv_lines all = sv_solutions(lv.grid, REP_LINES, limit);
    m.shape.listed = (int)all.lines.size();
    // Exactly REP_LINES lines could mean more exist, so a full list needs fewer than REP_LINES and
    // a finished search. Example: 64 lines from a completed search still leave all_listed false.
    m.shape.all_listed = all.complete && all.lines.size() < REP_LINES;
    if (all.lines.empty())
        return m;
    m.line = all.lines[0];
    m.h = rep_measure_human(lv.grid, m.line, limit);
    m.shape.bounces = rt_bounces(lv.grid, all.lines);
    m.shape.structural = rt_structural(lv.grid, m.line);
    std::string first = rt_trip_order(lv.grid, m.line);
    // True only if every listed solution normalises to the same line as the first, and the list is
    // known to be whole.
    m.shape.unique_by_trips = m.shape.all_listed &&
        std::all_of(all.lines.begin(), all.lines.end(),
            [&](const std::string &l) { return rt_trip_order(lv.grid, l) == first; });
    // at_bounce gets one entry per trap, in h.traps order, which clean_depths relies on.
    for (const sv_trap &t : m.h.traps) {
        m.shape.at_bounce.push_back(rt_bounce_trap(t, m.line, m.shape.bounces));
        m.shape.bounce_traps += m.shape.at_bounce.back();
    }
    return m;
}

std::vector<int> rep_level::clean_depths() const
{
    std::vector<int> out;
    // Stops at the shorter vector, since trap_depths can be shorter than traps when the walk ends
    // early.
    for (size_t i = 0; i < h.trap_depths.size() && i < shape.at_bounce.size(); i++)
        if (!shape.at_bounce[i])
            out.push_back(h.trap_depths[i]);
    return out;
}

std::string rep_cell_mix(const src_level &lv)
{
    rep_stats s = rep_cells(lv.grid);
    char buf[160];
    snprintf(buf, sizeof buf, "%d cells: %d plain, %d numbered (highest %d), %d arrows, %d teleport pairs", s.cells,
        s.plain, s.numbers, s.highest, s.arrows, s.pairs);
    return buf;
}

// Taken by value, so sorting never touches the caller's vector. With odd n both indices name the
// middle element; with even n they name the two middle ones. Example: {9, 1, 5, 3} sorts to 1 3 5
// 9 and gives (3 + 5) / 2 = 4.
double rep_median(std::vector<double> v)
{
    if (v.empty())
        return 0.0;
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return (v[(n - 1) / 2] + v[n / 2]) / 2;
}

std::string rep_median_text(const std::vector<int> &v)
{
    if (v.empty())
        return "-";
    char buf[32];
    // %g prints 4 rather than 4.000000, and 4.5 as 4.5.
    snprintf(buf, sizeof buf, "%g", rep_median(std::vector<double>(v.begin(), v.end())));
    return buf;
}

static std::string max_text(const std::vector<int> &v)
{
    return v.empty() ? "-" : std::to_string(*std::max_element(v.begin(), v.end()));
}

static std::string level_row(const src_level &lv, const rep_level &m)
{
    const rep_stats &s = m.s;
    const rep_human &h = m.h;
    // An unfinished search shows "?" whatever count it reached; otherwise 1 is "yes", 0 "none" and
    // 2 (two or more) "no".
    const char *uniq = !s.complete ? "?" : s.solutions == 1 ? "yes" : s.solutions == 0 ? "none" : "no";
    // Bounces over part of the solutions only: a "?" says there may be fewer.
    std::string bounces = std::to_string(m.shape.bounces.size()) + (m.shape.all_listed ? "" : "?");
    char line[800];
    snprintf(line, sizeof line,
        "| %d | %d | %d | %d (%d) | %d | %d | %d | %d | %d | %.2f | %d | %d | %d | %d | %s | %s%s | %s | %zu | %llu | "
        "%s | %s | %s |\n",
        lv.number, s.cells, s.plain, s.numbers, s.number_sum - s.plain, s.highest, s.arrows, s.pairs, s.length,
        h.decisions, m.per_move(), m.traps(), m.shape.bounce_traps, m.clean_traps(), rep_late_traps(h, REP_LATE),
        rep_median_text(h.trap_depths).c_str(), max_text(h.trap_depths).c_str(), h.deep_capped ? "+" : "",
        bounces.c_str(), m.shape.structural.size(), (unsigned long long)s.nodes, uniq,
        m.shape.unique_by_trips ? "yes" : "no", lv.comment.c_str());
    return line;
}

rep_group rep_summarise(const std::vector<rep_level> &all, size_t first, size_t end)
{
    rep_group g;
    std::vector<double> per_move;
    // The range is clipped to all, so an end beyond it is harmless.
    for (size_t i = first; i < end && i < all.size(); i++) {
        const rep_level &m = all[i];
        g.levels++;
        g.moves += m.s.length;
        g.nodes += (double)m.s.nodes;
        g.decisions += m.h.decisions;
        per_move.push_back(m.per_move());
        g.traps += m.traps();
        g.clean_traps += m.clean_traps();
        g.late_traps += rep_late_traps(m.h, REP_LATE);
        g.depths.insert(g.depths.end(), m.h.trap_depths.begin(), m.h.trap_depths.end());
        // Counts only levels whose search finished with exactly one solution.
        g.unique += m.s.complete && m.s.solutions == 1;
        g.unique_by_trips += m.shape.unique_by_trips;
        g.highest = std::max(g.highest, m.s.highest);
        g.with_three += m.s.highest >= 3;
        g.structural += (int)m.shape.structural.size();
        g.with_structural += !m.shape.structural.empty();
        g.bounces += (int)m.shape.bounces.size();
    }
    // max(1, ...) gives zeros instead of a division by zero for an empty range; the int totals
    // above stay sums.
    double n = std::max(1, g.levels);
    for (double *mean : {&g.moves, &g.nodes, &g.decisions, &g.traps, &g.clean_traps, &g.late_traps})
        *mean /= n;
    // A median across the levels, not a mean like the fields above.
    g.per_move = rep_median(per_move);
    return g;
}

static std::string group_row(const std::vector<src_level> &levels, const std::vector<rep_level> &all, size_t first)
{
    // The last group can be shorter. Example: 25 levels give groups starting at 0, 10 and 20, and
    // the last has end = min(25, 30) = 25.
    size_t end = std::min(all.size(), first + 10);
    rep_group g = rep_summarise(all, first, end);
    char line[512];
    snprintf(line, sizeof line,
        "| %d-%d | %d of %d | %d | %.0f | %.1f | %.2f | %.1f | %.1f | %.1f | %s | %s | %d | %d | %d | %d | %d | %.0f "
        "|\n",
        levels[first].number, levels[end - 1].number, g.unique, g.levels, g.unique_by_trips, g.moves, g.decisions,
        g.per_move, g.traps, g.clean_traps, g.late_traps, rep_median_text(g.depths).c_str(), max_text(g.depths).c_str(),
        g.highest, g.with_three, g.structural, g.with_structural, g.bounces, g.nodes);
    return line;
}

std::vector<rep_level> rep_measure_all(const std::vector<src_level> &levels, uint64_t limit)
{
    std::vector<rep_level> all;
    for (const src_level &lv : levels)
        all.push_back(rep_measure_level(lv, limit));
    return all;
}

std::string rep_table(const std::vector<src_level> &levels, uint64_t limit, bool &ok)
{
    std::vector<rep_level> all = rep_measure_all(levels, limit);
    std::string out;
    out += "| level | cells | plain | numbered (visits) | highest | arrows | teleport pairs | moves | decisions "
           "| decisions per move | traps | bounce traps | traps without bounces | late traps | trap depth (median) "
           "| trap depth (max) | bounce cells | structural 3+ | nodes | unique | unique up to trip order | comment |\n"
           "|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|:---:|:---:"
           "|---|\n";
    ok = true;
    for (size_t i = 0; i < levels.size(); i++) {
        out += level_row(levels[i], all[i]);
        // ok turns false for any level whose search found no solution, whether or not that search
        // finished.
        ok = ok && all[i].s.solutions != 0;
    }
    out += "\n| levels | unique | unique up to trip order | mean moves | mean decisions | decisions per move (median) "
           "| mean traps "
           "| mean traps without bounces | mean late traps | trap depth (median) | trap depth (max) | highest number "
           "| levels with 3+ | structural 3+ cells | levels with a structural 3+ | bounce cells | mean nodes |\n"
           "|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n";
    for (size_t g = 0; g < all.size(); g += 10)
        out += group_row(levels, all, g);
    return out;
}

static const char doc_begin[] = "<!-- leveltool report: begin -->\n";
static const char doc_end[] = "<!-- leveltool report: end -->\n";

bool rep_update_doc(const std::string &path, const std::string &table, bool check_only, std::string &err)
{
    std::string text;
    if (!src_read_file(path, text, err))
        return false;
    // Only the first begin marker and the first end marker are used; an end before the begin
    // counts as missing.
    size_t a = text.find(doc_begin), b = text.find(doc_end);
    if (a == std::string::npos || b == std::string::npos || b < a) {
        err = path + ": no report markers";
        return false;
    }
    // sizeof counts the string's terminating null, so the minus one steps to just past the begin
    // marker's newline.
    a += sizeof doc_begin - 1;
    std::string body = "\n" + table + "\n";
    // An up-to-date file is not rewritten, so its timestamp is left alone.
    if (text.compare(a, b - a, body) == 0)
        return true;
    if (check_only) {
        err = path + ": the level table is out of date; run leveltool report --docs " + path;
        return false;
    }
    text.replace(a, b - a, body);
    // Written in place with a truncating stream, not through src_write_file's temporary file.
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        err = path + ": cannot write";
        return false;
    }
    return true;
}
