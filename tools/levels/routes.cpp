#include "routes.h"

#include <algorithm>

#include "game/moves.h"

namespace {

// One move of a line: the cell left, where the token ends, and whether it
// got there by a plain step (not through a teleport).
struct rt_step {
    int from, to;
    int dir;
    bool stepped;
};

// The line's legal moves from the level's start; stops at an illegal one.
std::vector<rt_step> steps_of(const int8_t grid[100], const std::string &line)
{
    std::vector<rt_step> out;
    rl_board b;
    if (!rl_init(b, grid))
        return out;
    for (char m : line) {
        int d = rl_letter_dir(m);
        if (!d || !rl_legal(b, d))
            break;
        int from = b.pos;
        rl_undo u;
        rl_apply(b, d, &u);
        out.push_back({from, b.pos, d, b.pos == rl_neighbour(from, d)});
    }
    return out;
}

bool holds(const std::vector<int> &cells, int i) { return std::find(cells.begin(), cells.end(), i) != cells.end(); }

}  // namespace

std::vector<int> rt_bounces(const int8_t grid[100], const std::vector<std::string> &lines)
{
    enum { UNSEEN = -1, NOT_BOUNCE = -2 };
    int pocket[100];  // the neighbour every visit so far came from and went back to
    std::fill(pocket, pocket + 100, (int)UNSEEN);
    for (const std::string &line : lines) {
        std::vector<rt_step> s = steps_of(grid, line);
        // A visit is the stay between one move's arrival and the next move.
        for (size_t i = 0; i + 1 < s.size(); i++) {
            int cell = s[i].to;
            if (!rl_is_number(grid[cell]))
                continue;
            int back = rl_neighbour(cell, s[i + 1].dir);
            bool bounce = s[i].stepped && back == s[i].from;
            if (!bounce || (pocket[cell] != UNSEEN && pocket[cell] != s[i].from))
                pocket[cell] = NOT_BOUNCE;
            else
                pocket[cell] = s[i].from;
        }
        // The last arrival is the goal, and the cells never stood on stay unseen.
    }
    std::vector<int> out;
    for (int i = 0; i < 100; i++)
        if (pocket[i] >= 0)
            out.push_back(i);
    return out;
}

// The round trips out of cell in line: the moves between one visit and the
// next, and where each starts in line.
static std::vector<std::pair<size_t, std::string>> trips_at(
    const std::vector<rt_step> &s, const std::string &line, int cell)
{
    std::vector<std::pair<size_t, std::string>> out;
    size_t last = std::string::npos;
    for (size_t i = 0; i < s.size(); i++) {
        if (s[i].to != cell)
            continue;
        if (last != std::string::npos)
            out.push_back({last, line.substr(last, i + 1 - last)});
        last = i + 1;
    }
    return out;
}

static bool is_hub_number(int code) { return code >= 3 && code <= 9; }

// Right and left, down and up are 1 and 2, 3 and 4.
static int opposite(int dir) { return ((dir - 1) ^ 1) + 1; }

std::vector<int> rt_structural(const int8_t grid[100], const std::string &line)
{
    std::vector<rt_step> s = steps_of(grid, line);
    std::vector<int> out;
    for (int i = 0; i < 100; i++) {
        if (!is_hub_number(grid[i]))
            continue;
        std::vector<std::string> trips;
        bool bounce = false;
        for (const auto &t : trips_at(s, line, i)) {
            const std::string &m = t.second;
            bounce |= m.size() == 2 && rl_letter_dir(m[1]) == opposite(rl_letter_dir(m[0]));
            trips.push_back(m);
        }
        std::sort(trips.begin(), trips.end());
        if (!bounce && std::unique(trips.begin(), trips.end()) - trips.begin() >= 2)
            out.push_back(i);
    }
    return out;
}

std::string rt_trip_order(const int8_t grid[100], const std::string &line)
{
    // Sorting one cell's trips can move another's; a few rounds settle it.
    std::string out = line;
    for (int round = 0; round < 8; round++) {
        bool moved = false;
        for (int i = 0; i < 100; i++) {
            if (!is_hub_number(grid[i]))
                continue;
            auto trips = trips_at(steps_of(grid, out), out, i);
            if (trips.size() < 2)
                continue;
            std::vector<std::string> sorted;
            for (const auto &t : trips)
                sorted.push_back(t.second);
            std::sort(sorted.begin(), sorted.end());
            std::string middle;
            for (const std::string &t : sorted)
                middle += t;
            size_t from = trips.front().first;
            if (out.compare(from, middle.size(), middle) != 0) {
                out.replace(from, middle.size(), middle);
                moved = true;
            }
        }
        if (!moved)
            break;
    }
    return out;
}

bool rt_bounce_trap(const sv_trap &t, const std::string &line, const std::vector<int> &bounces)
{
    if (holds(bounces, t.pos))
        return true;
    if (holds(bounces, rl_neighbour(t.pos, rl_letter_dir(t.move))))
        return true;
    return t.at < (int)line.size() && holds(bounces, rl_neighbour(t.pos, rl_letter_dir(line[t.at])));
}
