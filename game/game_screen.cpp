#include "game/game_screen.h"

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "game/board.h"
#include "game/bursts.h"
#include "game/buttons.h"
#include "game/hints.h"
#include "game/level_line.h"
#include "game/records.h"
#include "game/rules.h"
#include "render/fade.h"
#include "render/video.h"
#include "screens/end_screens.h"
#include "shell/app.h"
#include "shell/input.h"
#include "shell/settings.h"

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

static const int step_col[5] = {0, 1, -1, 0, 0};
static const int step_row[5] = {0, 0, 0, 1, -1};

// Asks the rules for a move of the token one cell in dir, recording it.
static bool legal_move(int dir)
{
    cell_pos p = token_cell();
    return try_move(p.col + step_col[dir], p.row + step_row[dir], dir, 1) == 1;
}

static void choose_move()
{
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

    if (level_won == 1) {
        records_level_won(settings.level, attempt.hints, move_history.undos, attempt.play_ms / 1000);
        if (level_is_replay()) {
            // Aside from the run: back where the level was chosen; cont.tll stays.
            replay_won();
            return;
        }
        if (settings.level >= 80) {
            enter_koniecgry();
            level_stuck = 0;
            return;
        }
        settings.level++;
        cont_save();
        options_save(true);
        level_start();  // clears both flags
    }
    if (level_stuck == 1)
        enter_bad();
}

void game_update()
{
    fader.maluj();

    if (settings.fade_effects == 1) {
        if (phase_name == "faza1") {
            phase_frames = 0;
            fader.done = 1;
            draw_level_title();
            phase_name = "faza2";
        }
        if (phase_name == "faza3")
            phase_name = "faza6";
    }

    if (phase_name == "faza1") {
        phase_frames = 0;
        if (fader.done)
            phase_name = "faza2";
    } else if (phase_name == "faza2") {
        if (++phase_frames > 90)
            phase_name = "faza3";
        if (any_key_or_tap(input))
            phase_name = "faza3";
    } else if (phase_name == "faza3") {
        if (fader.done) {
            phase_name = "faza4";
            show_empty_board();
        }
    } else if (phase_name == "faza4") {
        if (fader.done) {
            phase_name = "faza5";
            show_full_board();
        }
    } else if (phase_name == "faza5") {
        if (fader.done)
            phase_name = "faza6";
    } else if (phase_name == "faza6") {
        play_frame();
    } else if (phase_name == "pytanie_are_you_sure_restart") {
        ingame_question(1);
    } else if (phase_name == "pytanie_are_you_sure_quit") {
        ingame_question(2);
    }

    screen_flip();
}

void show_empty_board()
{
    int s = settings.scale;
    sound_play(sounds[3], 2);
    capture_transition(draw_backdrop);
    fader.duration = fps;
    fader.type = 6;
    fader.direction = 1;
    fader.distance_a = 110 * s;
    fader.distance_b = 10 * s;
    fader.zoom_x0 = 0.0;
    fader.zoom_y0 = 0.0;
    fader.zoom_alpha = 1;
    fader.start();
    input_reset(input);
}

void show_full_board()
{
    capture_transition([] {
        draw_backdrop();
        draw_cells();
    });
    fader.duration = fps;
    fader.type = 1;
    fader.zoom_alpha = 1;
    fader.start();
    input_reset(input);
}
