/*
 * Runs two screens, each started by its enter function, which sets phase_name and screen_name and
 * starts a fade, then driven once a frame by its update function, which steps the fader first and
 * flips the screen last. The bad screen fades its picture in, then restarts the level on a key or
 * tap. The game end fades in its first picture, then builds the closing composition in three
 * stages, each waiting for its fade. After the second and third stages, a key, a tap or
 * end_wait_frames frames moves on, and the last step leads to the intro.
 */
#include "screens/end_screens.h"

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "core/input.h"
#include "core/names.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/board.h"
#include "render/fade.h"
#include "render/transition.h"
#include "render/video.h"
#include "screens/intro.h"

// Frames the end screen waits for the player before it goes on by itself.
static const int end_wait_frames = 90;

void enter_bad()
{
    sound_play(sounds[4], 2);
    phase_name = PHASE_1;
    screen_name = SCREEN_BAD;
    transition_spec t([] { bad_picture.Blit(); }, 1, fps / 3);
    t.fresh_input = true;
    start_transition(t);
}

void update_bad()
{
    fader.maluj();
    // Input counts only once the fade is over.
    if (phase_name == PHASE_1) {
        if (fader.done)
            phase_name = PHASE_2;
    } else if (phase_name == PHASE_2) {
        bad_picture.Blit();
        if (any_key_or_tap(input))
            level_start();
    }
    screen_flip();
}

int end_strip_x()
{
    int s = settings.scale;
    int r = 224 * s;  // the last matching screen wins
    if (screen_height() == 600)
        r = (50 - s) * 16;
    if (screen_width() == 320)
        r = 320 - 13 * s;
    // At scale 2 on a screen none of these match, r stays 448; a 320 by 220 screen passes both
    // later checks and ends at 164.
    if (screen_height() == 220)
        r = 164;
    return r;
}

void end_composition(int n)
{
    sprite &strip = end_pictures[1];
    end_pictures[0].Blit();
    // Both copies are placed anew on each call, because the moved x stays on the shared sprite.
    strip.x = 0;
    strip.y = 0;
    strip.Blit();
    strip.x = (float)end_strip_x();
    strip.Blit();
    // Stage 1, or any other n, adds nothing over the strip.
    if (n == 2)
        end_pictures[2].Blit();
    else if (n == 3)
        end_pictures[3].Blit();
}

static void reveal_composition(int n)
{
    start_transition(transition_spec([n] { end_composition(n); }, 1, fps / 2));
}

void enter_koniecgry()
{
    sound_play(sounds[5], 2);
    phase_name = PHASE_1;
    screen_name = SCREEN_GAME_END;
    transition_spec t([] { end_pictures[0].Blit(); }, 1, fps);
    t.fresh_input = true;
    start_transition(t);
}

void update_koniecgry()
{
    fader.maluj();
    if (phase_name == PHASE_1) {
        if (fader.done)
            phase_name = PHASE_2;
    } else if (phase_name == PHASE_2) {
        phase_name = PHASE_3;
        reveal_composition(1);
    } else if (phase_name == PHASE_3) {
        if (fader.done)
            phase_name = PHASE_4;
    } else if (phase_name == PHASE_4) {
        phase_name = PHASE_5;
        reveal_composition(2);
    } else if (phase_name == PHASE_5) {
        // Reset on every frame of the fade, so the wait counts from zero once PHASE_6 begins.
        phase_frames = 0;
        if (fader.done)
            phase_name = PHASE_6;
    } else if (phase_name == PHASE_6) {
        phase_frames++;
        // Counting from 1, the 91st frame of the wait is the first to pass the test.
        if (phase_frames > end_wait_frames || any_key_or_tap(input))
            phase_name = PHASE_7;
    } else if (phase_name == PHASE_7) {
        // The second wait needs a key or tap of its own.
        input_reset(input);
        phase_name = PHASE_8;
        reveal_composition(3);
    } else if (phase_name == PHASE_8) {
        phase_frames = 0;
        if (fader.done)
            phase_name = PHASE_9;
    } else if (phase_name == PHASE_9) {
        phase_frames++;
        if (phase_frames > end_wait_frames || any_key_or_tap(input))
            phase_name = PHASE_10;
    } else if (phase_name == PHASE_10) {
        if (fader.done)
            enter_intro();
    }
    screen_flip();
}
