#include "game/hints.h"

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include "assets/catalogue.h"
#include "core/settings.h"
#include "core/state.h"
#include "core/worker.h"
#include "game/board.h"
#include "game/buttons.h"
#include "game/levels.h"
#include "game/records.h"
#include "game/rules.h"
#include "game/solver.h"
#include "platform/host.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/shapes.h"
#include "render/video.h"

int hint_state = HINT_PENDING;
int hint_dir;
int hint_back;
int dead_end;
int hint_col, hint_row;
int hint_frames;
int hint_advice;
int hint_asked;

namespace {

// A hundred times what any position of our levels takes (about ten
// thousand), and about as many positions as the solver's memo holds: past
// that a search mostly finds again what it had to forget. One that runs out
// says nothing rather than guess.
const uint64_t WORKER_NODES = 2000000;
// Without a worker thread the answer is found inside the frame: keep it short.
const uint64_t INLINE_NODES = 300000;

// What the worker says about a job's chain: the position in play, then the
// positions one, two... undos back.
struct answer {
    int state = HINT_PENDING, dir = 0, back = 0;
};

// Answers already found, by position, so the walk back over the undo stack
// rarely searches again. Only the side that answers (the worker's thread, or
// the frame where there is none) touches it. Never freed: the thread may
// still be searching at exit.
std::unordered_map<std::string, sv_answer> &known()
{
    static auto *k = new std::unordered_map<std::string, sv_answer>;
    return *k;
}

// Without a thread the answer is found as the position changes.
worker answers(host_start_thread, worker::IN_POST);

std::string key_of(const rl_board &b)
{
    std::string k((const char *)b.cell, sizeof b.cell);
    k.push_back((char)b.pos);
    return k;
}

sv_answer solve(const rl_board &b, const worker_job &w)
{
    std::unordered_map<std::string, sv_answer> &cache = known();
    std::string k = key_of(b);
    auto it = cache.find(k);
    if (it != cache.end())
        return it->second;
    sv_answer a = sv_position(b, w.in_frame ? INLINE_NODES : WORKER_NODES, w.stop);
    if (a.state == SV_UNKNOWN)
        return a;  // cut short: not worth keeping
    if (cache.size() > 20000)
        cache.clear();
    cache.emplace(k, a);
    return a;
}

answer work(const std::vector<rl_board> &chain, const worker_job &w)
{
    answer r;
    r.state = HINT_UNKNOWN;
    if (chain.empty())
        return r;
    sv_answer a = solve(chain[0], w);
    switch (a.state) {
    case SV_WON: r.state = HINT_WON; break;
    case SV_WINNABLE:
        r.state = HINT_WINNABLE;
        r.dir = rl_letter_dir(a.moves[0]);  // the rules share the game's direction numbers
        break;
    case SV_LOST:
        r.state = HINT_LOST;
        for (size_t i = 1; i < chain.size(); i++) {
            sv_answer b = solve(chain[i], w);
            if (b.state == SV_WINNABLE || b.state == SV_WON)
                r.back = (int)i;
            if (b.state != SV_LOST)
                break;
        }
        break;
    }
    return r;
}

int cell_px() { return 24 * settings.scale; }

// The position in play and every position the undo stack leads back to, as
// the game's undo restores them.
void build_chain(std::vector<rl_board> &chain)
{
    rl_board b;
    if (!rules_position(b))
        return;
    chain.push_back(b);
    for (int i = move_history.done - 1; i >= 0 && move_history.before[i].pos >= 0; i--)
        chain.push_back(move_history.before[i]);
}

}  // namespace

void hints_position_changed()
{
    hint_state = HINT_PENDING;
    hint_frames = 0;
    hint_advice = 0;
    hint_asked = 0;
    if (!settings.hints) {
        dead_end = 0;
        answers.withdraw();
        return;
    }
    std::vector<rl_board> chain;
    build_chain(chain);
    answers.post([chain = std::move(chain)](const worker_job &w) { return work(chain, w); });
}

bool hints_ready()
{
    hints_poll();
    return hint_state != HINT_PENDING;
}

void hints_poll()
{
    if (!settings.hints) {
        dead_end = 0;
        hint_frames = 0;
        return;
    }
    answer r;
    if (hint_state == HINT_PENDING && answers.result(r) && r.state != HINT_PENDING) {
        hint_state = r.state;
        hint_dir = r.dir;
        hint_back = r.back;
        // Quiet on purpose: the warning only shows, it never sounds.
        dead_end = hint_state == HINT_LOST;
        if (hint_asked)
            hint_request();
    }
    if (hint_frames > 0 && --hint_frames == 0)
        hint_advice = 0;
}

void hint_request()
{
    if (!settings.hints)
        return;
    if (!hint_asked)
        attempt.hints++;
    if (hint_state == HINT_PENDING) {
        hint_asked = 1;
        return;
    }
    hint_asked = 0;
    if (hint_state == HINT_WINNABLE) {
        cell_pos p = token_cell();
        hint_col = p.col + (hint_dir == DIR_RIGHT) - (hint_dir == DIR_LEFT);
        hint_row = p.row + (hint_dir == DIR_DOWN) - (hint_dir == DIR_UP);
        hint_advice = 0;
        hint_frames = fps;
        menu_click();
    } else if (hint_state == HINT_LOST) {
        hint_advice = 1;
        hint_frames = 3 * fps;
        menu_click();
    }
}

namespace {

std::vector<shape_rect> drawn;

bool all_board() { return screen_width() == 240 * settings.scale && screen_height() == 240 * settings.scale; }
bool portrait() { return screen_height() == 320 * settings.scale; }

// Where the warning goes in each layout: the moon's centre and radius, and the
// band its line is written in; in the free space beside the board where there
// is some. The portrait panel has room for the moon only, the square for
// nothing: their line goes over the sky (see sky_line).
struct warning_place {
    int moon_x, moon_y, moon_r;
    int left, right, text_y;
    font *f;
};

warning_place warning_layout()
{
    int s = settings.scale, w = screen_width(), h = screen_height();
    if (h == 600)  // the column right of the board, between its buttons and the title
        return {w - 90, 284, 16, w - 178, w - 4, 304, &verdana10};
    if (h == 240 * s && w == 320 * s)  // the strip right of the board, above its title
        return {252 * s, 100 * s, 7 * s, 263 * s, 319 * s, 92 * s, &verdana7};
    if (portrait())  // the moon in the panel's left column, below the level's number
        return {14 * s, 296 * s, 6 * s, 0, w, 0, &verdana7};
    return {0, 0, 5 * s, 0, w, 0, &verdana7};
}

// Whether a box lies on no cell of the board in play and on no button.
bool over_sky(const shape_rect &r)
{
    int c = 24 * settings.scale;
    for (int col = 0; col < LEVEL_SIDE; col++)
        for (int row = 0; row < LEVEL_SIDE; row++) {
            shape_rect cell = {
                offset_x + c * col, offset_y + c * row, offset_x + c * (col + 1), offset_y + c * (row + 1)};
            if (board[col][row] != CELL_EMPTY && cell.meets(r))
                return false;
        }
    for (const button_box &b : game_button_boxes())
        if (b.r.meets(r))
            return false;
    return r.inside(screen_width(), screen_height());
}

// A board with no room beside it writes its line in the middle of the first
// board row, from the top, where the line (and the square's moon before it)
// lies on no cell of the level and no button: the sky above the level's cells.
bool sky_line(warning_place &p, const char *text)
{
    int s = settings.scale, c = 24 * s, w = screen_width();
    int tw = p.f->TextWidth(text), moon = all_board() ? 2 * p.moon_r + 6 * s : 0;
    int left = (w - tw - moon) / 2;
    for (int row = 0; row < LEVEL_SIDE; row++) {
        int y = offset_y + c * row + (c - p.f->row_height) / 2;
        if (!over_sky({left, y, left + moon + tw, y + p.f->row_height}))
            continue;
        p.left = left + moon;
        p.right = p.left + tw;
        p.text_y = y;
        if (moon) {
            p.moon_x = left + p.moon_r + 2;
            p.moon_y = y + p.f->row_height / 2;
        }
        return true;
    }
    return false;
}

// With no sky for its line, the square's moon alone: a small mark in the
// first free cell from the top left.
bool sky_mark(warning_place &p)
{
    int c = 24 * settings.scale;
    for (int row = 0; row < LEVEL_SIDE; row++)
        for (int col = 0; col < LEVEL_SIDE; col++) {
            shape_rect cell = {
                offset_x + c * col, offset_y + c * row, offset_x + c * (col + 1), offset_y + c * (row + 1)};
            if (over_sky(cell)) {
                p.moon_x = cell.x0 + c / 2;
                p.moon_y = cell.y0 + c / 2;
                return true;
            }
        }
    return false;
}

// A pale moon with a dark disc over it and a thin bright rim: an eclipse.
void draw_eclipse(int x, int y, int r)
{
    drawn.push_back({x - r - 2, y - r - 2, x + r + 3, y + r + 3});
    shape_disc(screen, x, y, r + 2, {255, 214, 140, 70});
    shape_ring(screen, x, y, r + 1, {255, 226, 170, 200});
    shape_disc(screen, x, y, r, {26, 28, 44, 255});
    shape_ring(screen, x, y, r, {120, 110, 90, 255});
}

void write_line(const warning_place &p, const char *text)
{
    font &f = *p.f;
    f.Alpha(255);
    // Over the board's picture: highlighted, to stand out.
    f.variant = portrait() || all_board() ? 1 : 0;
    f.y = (float)p.text_y;
    if (f.TextWidth(text) <= p.right - p.left) {
        f.Print(text, 1, p.left, p.right);
        drawn.push_back({(int)f.saved_x, p.text_y, (int)(f.saved_x + f.text_w), p.text_y + f.row_height});
    } else {
        f.x = (float)p.left;
        f.PrintWrapped(text, f.row_height, 1, p.left, p.right);
        drawn.push_back({p.left, p.text_y, p.right, (int)f.y});
    }
    f.variant = 0;
}

// On the square, Hint takes the first pair of cells, along its top row between
// Restart and the window buttons and then along its bottom row, that the level
// leaves empty at its start, so it never hides a cell and stays put while played;
// none on a level that fills them all.
bool square_hint_place(int &x, int &y)
{
    int s = settings.scale, c = 24 * s;
    const int spots[][2] = {{3, 0}, {5, 0}, {7, 0}, {4, 0}, {6, 0}, {2, 9}, {4, 9}, {3, 9}, {5, 9}};
    for (const auto &spot : spots) {
        int col = spot[0], row = spot[1];
        if (level_start_cell(col, row) == CELL_EMPTY && level_start_cell(col + 1, row) == CELL_EMPTY) {
            x = offset_x + c * col + 2 * s;
            y = offset_y + c * row + (row == 0 ? s : c - 15 * s);
            return true;
        }
    }
    return false;  // every spot taken: the key and the pad give hints
}

}  // namespace

bool hint_button_place(int &x, int &y, int &variant)
{
    int s = settings.scale, w = screen_width(), h = screen_height();
    variant = 0;
    if (h == 600) {
        x = 310 * s;
        y = 90 * s;
    } else if (h == 240 * s && w == 320 * s) {
        x = 284 * s;  // the strip, beside Redo
        y = 72 * s;
    } else if (portrait()) {
        x = 58 * s;  // the panel's top row, between Restart and the pad
        y = 241 * s;
    } else {
        variant = 1;  // over the board: highlighted, to stand out on the picture
        return square_hint_place(x, y);
    }
    return true;
}

const std::vector<shape_rect> &hints_drawn() { return drawn; }

void hints_draw()
{
    drawn.clear();
    if (!settings.hints)
        return;
    int c = cell_px();
    if (hint_frames > 0 && !hint_advice && hint_col >= 0 && hint_row >= 0 && hint_col < LEVEL_SIDE &&
        hint_row < LEVEL_SIDE) {
        // The next move's target: a light frame that fades as the second runs out.
        int x = offset_x + c * hint_col, y = offset_y + c * hint_row;
        Uint8 a = (Uint8)(80 + 175 * hint_frames / (fps > 0 ? fps : 1));
        shape_box(screen, x, y, x + c - 1, y + c - 1, {255, 240, 190, (Uint8)(a / 3)});
        for (int i = 0; i < settings.scale + 1; i++)
            shape_frame(screen, x + i, y + i, x + c - 1 - i, y + c - 1 - i, {255, 244, 200, a});
    }
    if (!dead_end)
        return;
    std::string text = "No way to finish from here";
    if (hint_frames > 0 && hint_advice)
        text = hint_back == 1 ? "Undo 1 move to win again"
            : hint_back > 1   ? "Undo " + std::to_string(hint_back) + " moves to win again"
                              : "Restart to win again";
    warning_place p = warning_layout();
    bool line = true;
    if (portrait() || all_board())
        line = sky_line(p, text.c_str());
    if (line || !all_board() || sky_mark(p))
        draw_eclipse(p.moon_x, p.moon_y, p.moon_r);
    if (line)
        write_line(p, text.c_str());
}

void hint_mark_text(const font &f)
{
    // Kept whole on the screen: "Undo" stands close to its corner on most layouts.
    int s = settings.scale, w = screen_width(), h = screen_height();
    int x0 = std::max((int)f.saved_x - 3, s - 1), y0 = std::max((int)f.saved_y - 2, s - 1);
    int x1 = std::min((int)(f.saved_x + f.text_w) + 2, w - s), y1 = std::min((int)f.saved_y + f.row_height + 1, h - s);
    drawn.push_back({x0 - s + 1, y0 - s + 1, x1 + s, y1 + s});
    for (int i = 0; i < s; i++)
        shape_frame(screen, x0 - i, y0 - i, x1 + i, y1 + i, {255, 244, 200, 255});
}
