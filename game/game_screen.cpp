#include "game/game_screen.h"

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "core/input.h"
#include "core/names.h"
#include "core/screen_table.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/board.h"
#include "game/bursts.h"
#include "game/buttons.h"
#include "game/hints.h"
#include "game/level_line.h"
#include "game/pointer.h"
#include "game/records.h"
#include "game/rules.h"
#include "render/fade.h"
#include "render/transition.h"
#include "render/video.h"

const pad_area dpad_rects[4] = {
    {88, 283, 58, 32, DIR_DOWN},
    {88, 249, 58, 32, DIR_UP},
    {147, 265, 58, 32, DIR_RIGHT},
    {29, 265, 58, 32, DIR_LEFT},
};

// Direction keys in the order they are tested: down wins over the others.
static const struct {
    int key, dir;
} dir_keys[4] = {
    {KEY_DOWN, DIR_DOWN},
    {KEY_UP, DIR_UP},
    {KEY_RIGHT, DIR_RIGHT},
    {KEY_LEFT, DIR_LEFT},
};

// Each step the rules report: the move's sound (an undo is silent), and the
// hints look at the new position.
static void announce_step(int step)
{
    if (step != STEP_UNDONE)
        sound_play(sounds[1], 1);
    hints_position_changed();
}
// The game screen drives the moves from the program's start, so also the
// steps made outside its frames (undo and redo from the buttons) are heard.
[[maybe_unused]] static const bool steps_heard = (step_done = announce_step, true);

static const int step_col[5] = {0, 1, -1, 0, 0};
static const int step_row[5] = {0, 0, 0, 1, -1};

// Asks the rules for a move of the token one cell in dir, recording it.
static bool legal_move(int dir)
{
    cell_pos p = token_cell();
    return try_move(p.col + step_col[dir], p.row + step_row[dir], dir, 1) == 1;
}

static int key_direction(int code)
{
    for (const auto &k : dir_keys)
        if (k.key == code)
            return k.dir;
    return DIR_NONE;
}

// An undo pressed while the level card shows waits in the queue as this code.
static const int QUEUED_UNDO = 'u';

static void choose_move()
{
    // Presses made while the token glided or the level card showed come
    // first, in the order they were made; one the rules refuse is dropped.
    while (int code = queue_pop(input)) {
        if (code == QUEUED_UNDO) {
            if (undo_count >= 1)
                undo_move();
            return;
        }
        int dir = key_direction(code);
        if (dir != DIR_NONE && legal_move(dir)) {
            begin_move(dir);
            return;
        }
    }

    int key_dir = DIR_NONE;
    for (const auto &k : dir_keys)
        if (key_down(input, k.key) && legal_move(k.dir)) {
            key_dir = k.dir;
            break;
        }

    // A pad tap wins over a key; the key's undo entry stays recorded.
    if (settings.device_kind == 1) {
        int s = settings.scale;
        for (const pad_area &a : dpad_rects)
            if (point_in_rect(input.click_x, input.click_y, a.x * s, a.y * s, a.w * s, a.h * s) && legal_move(a.dir)) {
                begin_move(a.dir);
                return;
            }
    }
    if (key_dir != DIR_NONE)
        begin_move(key_dir);
}

// Device kinds with a pen: taps on the board act when the pen is lifted, so
// that a stroke can be told from a tap.
static bool pen_device() { return settings.device_kind == 1 || settings.device_kind == 2; }

// A stroke that began in play on the board, not on a button.
static bool stroke_armed;

// The pen on the board, after the buttons had their turn at the click.
static void board_pointer()
{
    bool in_play = screen_name == SCREEN_GAME && phase_name == PHASE_6;
    if (!pen_device()) {
        // The mouse: a click on a cell next to the resting token moves there.
        if (in_play && move_dir == DIR_NONE && input.pen_down) {
            cell_pos p = token_cell();
            int dir = pointer_tap_dir(input.click_x, input.click_y, p.col, p.row);
            if (dir != DIR_NONE && legal_move(dir))
                begin_move(dir);
            if (dir != DIR_NONE)
                pen_clear(input);
        }
        return;
    }
    if (in_play && input.pen_down && input.click_x == input.stroke_x && input.click_y == input.stroke_y &&
        pointer_on_board(input.stroke_x, input.stroke_y))
        stroke_armed = true;
    if (!input.stroke_done)
        return;
    input.stroke_done = 0;
    bool armed = stroke_armed;
    stroke_armed = false;
    if (!in_play || !armed)
        return;
    // A swipe waits its turn like a key; a tap moves to its cell at rest.
    int dir = pointer_swipe_dir(input.stroke_dx, input.stroke_dy);
    if (dir != DIR_NONE) {
        for (const auto &k : dir_keys)
            if (k.dir == dir)
                queue_push(input, k.key);
        return;
    }
    cell_pos p = token_cell();
    int tap = pointer_tap_dir(input.stroke_x, input.stroke_y, p.col, p.row);
    if (move_dir == DIR_NONE && tap != DIR_NONE && legal_move(tap))
        begin_move(tap);
}

static void play_frame()
{
    // Held keys act in every frame of play, so the token glides on.
    input.block = 0;
    attempt.play_ms += 1000 / (fps > 0 ? fps : 20);
    hints_poll();
    if (move_dir == DIR_NONE)
        choose_move();
    else
        move_step[move_dir]();

    draw_backdrop();
    draw_cells();
    bursts_update_draw();
    draw_token();
    hints_draw();
    level_line_draw();
    bursts_tick();
    game_buttons();
    board_pointer();

    if (level_won == 1 && level_is_custom()) {
        custom_won();  // the 80 levels' records and the run stay as they were
        return;
    }
    if (level_won == 1) {
        records_level_won(settings.level, attempt.hints, move_history.undos, attempt.play_ms / 1000);
        if (level_is_replay()) {
            // Aside from the run: back where the level was chosen; cont.tll stays.
            replay_won();
            return;
        }
        if (settings.level >= 80) {
            screen_enter(SCREEN_GAME_END);
            level_stuck = 0;
            return;
        }
        settings.level++;
        cont_save();
        options_write(true);
        level_start();  // clears both flags
    }
    if (level_stuck == 1)
        screen_enter(SCREEN_BAD);
}

// The level's number and the board coming in: no move can be made yet.
static bool card_showing()
{
    return phase_name == PHASE_1 || phase_name == PHASE_2 || phase_name == PHASE_3 || phase_name == PHASE_4 ||
        phase_name == PHASE_5;
}

// Undo by any of its keys or the pad's B; Shift+U is redo.
static bool undo_pressed()
{
    bool u = key_down_char(input, 'u') && !(SDL_GetModState() & KMOD_SHIFT);
    return u || key_down(input, 48) || key_down(input, KEY_PAD_BACK);
}

void game_update()
{
    fader.maluj();

    // An undo pressed while the card shows (after a restart, say) is not lost:
    // it waits its turn with the moves pressed then.
    if (card_showing() && undo_pressed())
        queue_push(input, QUEUED_UNDO);

    if (reduced_motion()) {
        if (phase_name == PHASE_1) {
            phase_frames = 0;
            fader.done = 1;
            draw_level_title();
            phase_name = PHASE_2;
        }
        if (phase_name == PHASE_3) {
            // From the level's number to the board: a short cross-fade, no zooms.
            fade_cross_from_display();
            phase_name = PHASE_6;
        }
    }

    if (phase_name == PHASE_1) {
        phase_frames = 0;
        if (fader.done)
            phase_name = PHASE_2;
    } else if (phase_name == PHASE_2) {
        if (++phase_frames > 90)
            phase_name = PHASE_3;
        if (any_key_or_tap(input))
            phase_name = PHASE_3;
    } else if (phase_name == PHASE_3) {
        if (fader.done) {
            phase_name = PHASE_4;
            show_empty_board();
        }
    } else if (phase_name == PHASE_4) {
        if (fader.done) {
            phase_name = PHASE_5;
            show_full_board();
        }
    } else if (phase_name == PHASE_5) {
        if (fader.done)
            phase_name = PHASE_6;
    } else if (phase_name == PHASE_6) {
        play_frame();
    } else if (phase_name == PHASE_ASK_RESTART) {
        ingame_question(1);
    } else if (phase_name == PHASE_ASK_QUIT) {
        ingame_question(2);
    }

    screen_flip();
}

// The board comes in with a fresh input record, but the directions pressed
// during the level card still wait their turn.
static void reset_keeping_queue()
{
    input_state kept = input;
    input_reset(input);
    input.queued_count = kept.queued_count;
    for (int i = 0; i < kept.queued_count; i++)
        input.queued[i] = kept.queued[i];
}

void show_empty_board()
{
    int s = settings.scale;
    sound_play(sounds[3], 2);
    transition_spec t(draw_backdrop, 6, fps);
    t.direction = 1;
    t.distance_a = 110 * s;
    t.distance_b = 10 * s;
    t.zoom_x0 = 0.0;
    t.zoom_y0 = 0.0;
    t.zoom_alpha = 1;
    start_transition(t);
    reset_keeping_queue();
}

void show_full_board()
{
    transition_spec t(
        [] {
            draw_backdrop();
            draw_cells();
        },
        1, fps);
    t.zoom_alpha = 1;
    start_transition(t);
    reset_keeping_queue();
}
