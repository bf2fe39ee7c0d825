#include "screens/level_select.h"

#include <algorithm>
#include <string>

#include "assets/catalogue.h"
#include "core/input.h"
#include "core/names.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/board.h"
#include "game/level_line.h"
#include "game/levels.h"
#include "game/records.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/shapes.h"
#include "render/transition.h"
#include "render/video.h"
#include "screens/custom_levels.h"
#include "screens/intro.h"
#include "screens/pages.h"

int select_cursor = 1;
// Frames the "Solved" mark of the level just won stays up.
static int solved_frames;

static const char *const exit_label[1] = {"Exit"};
static const char *const custom_label[1] = {"Custom levels"};

// The screen's parts for this layout: two header lines, the grid of 8 groups
// of 10 with the group names left of it where there is room, "Custom levels"
// and Exit side by side below.
struct select_layout {
    int header_y, state_y;
    int grid_x, grid_y, side;
    int names_x;  // 0: no room, the header names the group
    int exit_y;
    int custom_x, exit_x;  // pens of the bottom row's two entries
};

static select_layout layout()
{
    int s = settings.scale, w = screen_width(), h = screen_height();
    select_layout l;
    l.header_y = 4 * s;
    l.state_y = l.header_y + verdana10.row_height;
    int top = l.state_y + verdana7.row_height + 4 * s;
    l.exit_y = h - verdana12.row_height - 4 * s;
    int custom_w = verdana12.TextWidth(custom_label[0]), gap = 24 * s;
    l.custom_x = (w - custom_w - gap - verdana12.TextWidth(exit_label[0])) / 2;
    l.exit_x = l.custom_x + custom_w + gap;
    int by_height = (l.exit_y - 4 * s - top) / 8;
    int names_w = std::min(w - 10 * by_height - 8 * s, 130 * s);
    if (names_w >= 70 * s) {
        l.side = by_height;
        l.names_x = (w - names_w - 10 * l.side) / 2;
        l.grid_x = l.names_x + names_w;
    } else {
        l.side = std::min(by_height, (w - 8 * s) / 10);
        l.names_x = 0;
        l.grid_x = (w - 10 * l.side) / 2;
    }
    l.grid_y = top;
    return l;
}

int select_state(int n)
{
    const level_record &r = records[n];
    if (r.solved)
        return r.hints == 0 ? SELECT_NO_HINTS : SELECT_SOLVED;
    return records_reachable(n) ? SELECT_REACHABLE : SELECT_LOCKED;
}

// Cells are laid out by group, a row each, up to ten levels a row.
static void cell_place(int n, int &row, int &col)
{
    int g = level_group_of(n);
    row = std::min(g, 7);
    col = std::min(n - level_groups[g].first, 9);
    if (level_groups.size() != 8) {  // groups not of ten: rows of ten
        row = (n - 1) / 10;
        col = (n - 1) % 10;
    }
}

void select_cell_box(int n, int &x, int &y, int &side)
{
    select_layout l = layout();
    int row, col;
    cell_place(n, row, col);
    side = l.side;
    x = l.grid_x + col * l.side;
    y = l.grid_y + row * l.side;
}

// The fill of each state. Not by colour alone: a level that can be played has
// a light edge, a solved one a dot in its corner, one solved without hints a
// second dot below it; the cursor's cell a thick light frame.
static const shape_colour fills[4] = {{36, 36, 52, 255}, {52, 88, 164, 255}, {44, 132, 76, 255}, {200, 156, 40, 255}};
static const shape_colour light = {255, 250, 225, 255};

static std::string state_text(int n)
{
    const level_record &r = records[n];
    std::string group = level_groups[level_group_of(n)].name + ": ";
    if (!r.solved)
        return group + (records_reachable(n) ? "not solved yet" : "locked");
    std::string t = group + (r.hints == 0 ? "solved without hints" : "solved");
    if (r.hints > 0)
        t += ", " + std::to_string(r.hints) + (r.hints == 1 ? " hint" : " hints");
    if (r.undos >= 0)
        t += ", " + std::to_string(r.undos) + (r.undos == 1 ? " undo" : " undos");
    if (r.seconds >= 0)
        t += ", " + std::to_string(r.seconds) + " s";
    return t;
}

static void print(font &f, const std::string &text, int x, int y, int mode, int left, int right, int variant = 0)
{
    f.variant = variant;
    f.x = (float)x;
    f.y = (float)y;
    f.Print(text.c_str(), mode, left, right);
    f.variant = 0;
}

static menu_list exit_list(const select_layout &l) { return {exit_label, 1, &verdana12, l.exit_x, l.exit_y, 0}; }
static menu_list custom_list(const select_layout &l) { return {custom_label, 1, &verdana12, l.custom_x, l.exit_y, 0}; }

// Draws the screen; gives the entry the pen is on: SELECT_EXIT, SELECT_CUSTOM or 0.
static int draw_all()
{
    select_layout l = layout();
    int s = settings.scale, w = screen_width();
    int n = select_cursor >= 1 && select_cursor <= LEVEL_COUNT ? select_cursor : 0;

    // The header: the level under the cursor, its group and how it was solved.
    int room = w - 8 * s;
    if (n && solved_frames > 0)
        print(verdana10, "Level " + std::to_string(n) + ": Solved", 0, l.header_y, 1, 0, 0, 1);
    else
        print(verdana10, n ? level_line_fit(verdana10, level_line_text(n), room) : "Choose a level", 0, l.header_y, 1,
            0, 0);
    if (n)
        print(verdana7, level_line_fit(verdana7, state_text(n), room), 0, l.state_y, 1, 0, 0);

    if (l.names_x)
        for (const level_group &g : level_groups) {
            int x, y, side;
            select_cell_box(g.first, x, y, side);
            print(verdana7, level_line_fit(verdana7, g.name, l.grid_x - l.names_x - 4 * s), l.names_x,
                y + (side - verdana7.row_height) / 2, 0, 0, 0);
        }

    font &digits = l.side >= 30 * s ? verdana10 : verdana7;
    for (int k = 1; k <= LEVEL_COUNT; k++) {
        int x, y, side;
        select_cell_box(k, x, y, side);
        int st = select_state(k);
        int gap = std::max(1, side / 12), x1 = x + side - 1, y1 = y + side - 1;
        shape_box(screen, x + gap, y + gap, x1 - gap, y1 - gap, fills[st]);
        if (st != SELECT_LOCKED)
            shape_frame(screen, x + gap, y + gap, x1 - gap, y1 - gap, {255, 250, 225, 150});
        int dot = std::max(1, side / 12), dot_x = x1 - gap - 2 * dot - 1;
        if (st == SELECT_SOLVED || st == SELECT_NO_HINTS)
            shape_disc(screen, dot_x, y + gap + 2 * dot + 1, dot, light);
        if (st == SELECT_NO_HINTS)
            shape_disc(screen, dot_x, y1 - gap - 2 * dot - 1, dot, light);
        if (k == select_cursor)
            for (int i = 0; i <= s; i++)
                shape_frame(screen, x + i, y + i, x1 - i, y1 - i, light);
        print(digits, std::to_string(k), 0, y + (side - digits.row_height) / 2, 1, x, x + side);
    }

    bool custom = menu_draw(custom_list(l), select_cursor == SELECT_CUSTOM ? 0 : -1) == 0;
    bool exit = menu_draw(exit_list(l), select_cursor == SELECT_EXIT ? 0 : -1) == 0;
    return exit ? SELECT_EXIT : custom ? SELECT_CUSTOM : 0;
}

void select_draw() { draw_all(); }

void enter_level_select()
{
    intro_music_on();
    phase_name = PHASE_1;
    screen_name = SCREEN_LEVELS;
    select_cursor = records_furthest();
    solved_frames = 0;
    transition_spec t([] { background.Blit(); }, 1, fps / 3);
    t.fresh_input = true;
    start_transition(t);
}

void enter_level_select_after_win(int level)
{
    enter_level_select();
    select_cursor = level;
    solved_frames = 3 * fps;
}

static void start(int n)
{
    menu_click();
    level_start_replay(n, enter_level_select_after_win);
}

static void move(int to)
{
    menu_click();
    select_cursor = to;
    input_block(input);
}

static void frame_input()
{
    int c = select_cursor;
    bool on_level = c >= 1 && c <= LEVEL_COUNT, bottom = !on_level;
    if (key_down(input, KEY_LEFT) && c > 1 && on_level)
        move(c - 1);
    else if (key_down(input, KEY_RIGHT) && c < LEVEL_COUNT)
        move(c + 1);
    else if (key_down(input, KEY_LEFT) && c == SELECT_EXIT)
        move(SELECT_CUSTOM);
    else if (key_down(input, KEY_RIGHT) && c == SELECT_CUSTOM)
        move(SELECT_EXIT);
    else if (key_down(input, KEY_UP) && bottom)
        move(LEVEL_COUNT - 9);
    else if (key_down(input, KEY_UP) && c > 10)
        move(c - 10);
    else if (key_down(input, KEY_DOWN) && on_level)
        move(c + 10 <= LEVEL_COUNT ? c + 10 : SELECT_CUSTOM);

    bool choose = menu_choose_key();
    if (choose)
        input_block(input);
    // A tap on a cell moves the cursor there and chooses it.
    for (int k = 1; k <= LEVEL_COUNT && !choose; k++) {
        int x, y, side;
        select_cell_box(k, x, y, side);
        if (point_in_rect(input.click_x, input.click_y, x, y, side, side)) {
            select_cursor = k;
            pen_clear(input);
            choose = true;
        }
    }
    if (menu_back_key()) {
        menu_click();
        enter_intro();
        return;
    }
    if (!choose)
        return;
    if (select_cursor == SELECT_EXIT) {
        menu_click();
        enter_intro();
    } else if (select_cursor == SELECT_CUSTOM) {
        menu_click();
        enter_custom_levels();
    } else if (records_reachable(select_cursor) || records[select_cursor].solved) {
        start(select_cursor);
    }
}

void update_level_select()
{
    if (page_arrives(select_draw, fps / 3, 4)) {
        background.Blit();
        frame_input();
        if (screen_name == SCREEN_LEVELS) {
            // Exit or "Custom levels" by a tap on its text.
            int tapped = draw_all();
            if (tapped)
                menu_click();
            if (tapped == SELECT_EXIT)
                enter_intro();
            else if (tapped == SELECT_CUSTOM)
                enter_custom_levels();
            if (solved_frames > 0)
                solved_frames--;
        }
    }
    screen_flip();
}
