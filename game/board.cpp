#include "game/board.h"

#include <algorithm>
#include <cstdlib>

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "core/input.h"
#include "core/names.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/bursts.h"
#include "game/custom_levels.h"
#include "game/hints.h"
#include "game/level_line.h"
#include "game/levels.h"
#include "game/records.h"
#include "game/rules.h"
#include "render/font.h"
#include "render/transition.h"
#include "render/video.h"

static int cell_size() { return 24 * settings.scale; }

std::string cell_sheet_name(int n)
{
    int set = (n - 1) / 10 + 1;
    return set == 1 ? "klocki.jpg" : "klocki" + std::to_string(set) + ".jpg";
}

std::string board_picture_name(int n) { return std::to_string((n - 1) / 10 + 1) + ".jpg"; }

static void level_begin();

void level_start()
{
    moves_forget();
    attempt = {0, 0};
    level_begin();
}

// While a replay runs: the run's level to return to, and what follows its win.
static int run_level;
static void (*replay_after_win)(int level);

void level_start_replay(int n, void (*after_win)(int level))
{
    if (!replay_after_win)
        run_level = settings.level;
    replay_after_win = after_win;
    settings.level = n;
    level_start();
}

bool level_is_replay() { return replay_after_win != nullptr; }

// While a custom level runs: its level and code, and what follows it.
static lc_level custom_level;
static std::string custom_code;
static void (*custom_after)(bool won);

void level_start_custom(const lc_level &lv, void (*after)(bool won))
{
    replay_leave();
    custom_level = lv;
    custom_code = lc_encode(lv);
    custom_after = after;
    level_start();
}

bool level_is_custom() { return custom_after != nullptr; }

const lc_level &level_custom() { return custom_level; }

// Over without a word to its after: cleared first, so that an after that
// leaves play again finds nothing in play.
static void (*custom_end())(bool)
{
    void (*after)(bool) = custom_after;
    custom_after = nullptr;
    return after;
}

bool custom_leave()
{
    void (*after)(bool) = custom_end();
    if (after)
        after(false);
    return after != nullptr;
}

void custom_won()
{
    custom_mark_won(custom_code);
    if (void (*after)(bool) = custom_end())
        after(true);
}

void replay_leave()
{
    custom_end();
    if (!replay_after_win)
        return;
    settings.level = run_level;
    replay_after_win = nullptr;
}

void replay_won()
{
    void (*after)(int) = replay_after_win;
    int won = settings.level;
    replay_leave();
    if (after)
        after(won);
}

void level_restart()
{
    moves_record_restart();
    level_begin();
}

// A new tune and the level from its beginning; the history stays as it is.
static void level_begin()
{
    static const char *const tunes[5] = {"tl_gra.mod", "tl_gra2.mod", "tl_gra3.mod", "tl_gra4.mod", "tl_gra5.mod"};
    music_stop();
    music_load(music, media_path, tunes[rand() % 5]);
    music_play(music);

    phase_name = PHASE_1;
    screen_name = SCREEN_GAME;
    level_setup();
}

void draw_level_title()
{
    int s = settings.scale;
    level_title_picture.Blit();
    // A custom level has its name where a level has its number, and says what it is above.
    bool custom = level_is_custom();
    if (!custom) {
        bravo80.y = (float)(120 * s);
        bravo80.Print(number_text(settings.level), 1, 0, 0);
    }
    const std::string &title = custom ? std::string("Custom level") : level_title(settings.level);
    verdana12.variant = 0;
    if (custom && !custom_level.name.empty()) {
        verdana12.y = (float)(140 * s);
        verdana12.Print(level_line_fit(verdana12, custom_level.name, screen_width() - 8 * s).c_str(), 1, 0, 0);
    }
    // The level's title in the sky above the picture's "LEVEL": on every layout, the
    // square's only place for it.
    if (!title.empty()) {
        verdana12.y = (float)(52 * s);
        verdana12.Print(level_line_fit(verdana12, title, screen_width() - 8 * s).c_str(), 1, 0, 0);
    }
}

int level_start_cell(int col, int row)
{
    if (col < 0 || row < 0 || col >= LEVEL_SIDE || row >= LEVEL_SIDE)
        return CELL_EMPTY;
    int n = std::min(std::max(settings.level, 1), (int)LEVEL_COUNT);
    int code = level_is_custom() ? custom_level.grid[LEVEL_SIDE * row + col] : level_store[n - 1][col][row];
    if (code < CELL_EMPTY || code > CELL_LAST)
        code = CELL_EMPTY;  // only a checked board gets here; a stray code is a hole
    return code;
}

void level_setup()
{
    if (settings.level < 1)
        settings.level = 1;
    if (settings.level > LEVEL_COUNT)
        settings.level = LEVEL_COUNT;
    int n = settings.level, s = settings.scale, c = cell_size();
    bool custom = level_is_custom();
    // A custom level looks like the shipped levels of its picture set.
    int look = custom ? 10 * std::min(std::max(custom_level.look, 0), LC_LOOK_COUNT - 1) + 1 : n;

    // Reloaded at every start, also within a set: a cheap, uniform path.
    board_picture.Load(media_path.c_str(), board_picture_name(look).c_str(), false);
    cell_sheet.Load(media_path.c_str(), cell_sheet_name(look).c_str(), false);
    cell_sheet.frame_w = cell_sheet.frame_h = (float)c;

    sound_play(sounds[2], 2);

    transition_spec t(draw_level_title, 6, fps);
    t.direction = 5;
    t.distance_a = 120 * s;
    t.distance_b = 120 * s;
    t.zoom_x0 = 0.0;
    t.zoom_y0 = 1.0;
    t.zoom_alpha = 1;
    start_transition(t);

    for (int x = 0; x < LEVEL_SIDE; x++)
        for (int y = 0; y < LEVEL_SIDE; y++) {
            int code = level_start_cell(x, y);
            board[x][y] = code;
            if (code == CELL_START) {
                token.x = (float)(offset_x + c * x);
                token.y = (float)(offset_y + c * y);
            }
        }

    input_reset(input);
    move_dir = DIR_NONE;
    move_frames = 0;
    token_frame = 0;
    bursts_reset();
    level_won = 0;
    level_stuck = 0;
    dead_end = 0;
    moves_level_began();
    hints_position_changed();
}

void draw_backdrop()
{
    int s = settings.scale, w = screen_width(), h = screen_height();
    // The board's corner; (0, 0) everywhere but on the 600-high screen.
    board_picture.x = (float)offset_x;
    board_picture.y = (float)offset_y;

    if (h == 600) {
        // The whole panel, the board picture over it.
        panel_picture.x = panel_picture.y = 0;
        panel_picture.Blit();
        board_picture.Blit();
    }
    if (w == 320 && h == 240) {
        // Landscape: only the strip right of the board, from the same place in the panel.
        panel_picture.x = (float)(240 * s);
        panel_picture.y = 0;
        panel_picture.BlitPart(240 * s, 0, 80 * s, 240 * s);
        board_picture.Blit();
    }
    if (h == 320 * s) {
        // Portrait: the strip below the board.
        panel_picture.x = 0;
        panel_picture.y = (float)(240 * s);
        panel_picture.BlitPart(0, 240 * s, 240 * s, 80 * s);
        board_picture.Blit();
    }
    if (h == 240 * s && w == 240 * s)
        board_picture.Blit();
}

void draw_cells()
{
    int c = cell_size();
    for (int x = 0; x < LEVEL_SIDE; x++)
        for (int y = 0; y < LEVEL_SIDE; y++) {
            cell_sheet.x = (float)(offset_x + c * x);
            cell_sheet.y = (float)(offset_y + c * y);
            cell_sheet.ChooseBlit(board[x][y] - 1);  // an empty cell is frame -1: nothing
        }
}

void draw_token() { token.ChooseBlit((int)token_frame); }
