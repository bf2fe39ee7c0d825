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

std::vector<int> rt_structural(const int8_t grid[100], const std::string &line, const std::vector<int> &bounces)
{
    int ways[100] = {0};  // bit per direction of entry
    for (const rt_step &s : steps_of(grid, line))
        if (s.stepped && grid[s.to] >= 3 && grid[s.to] <= 9 && !holds(bounces, s.from))
            ways[s.to] |= 1 << s.dir;
    std::vector<int> out;
    for (int i = 0; i < 100; i++)
        if (ways[i] & (ways[i] - 1))
            out.push_back(i);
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
