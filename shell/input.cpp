#include "shell/input.h"

#include <SDL/SDL.h>
#include <cstring>

#include "render/video.h"
#include "shell/app.h"
#include "shell/gamepad.h"
#include "shell/keymap.h"

input_state input;
int (*input_poll)(SDL_Event *event) = SDL_PollEvent;

// Desktop keys that mean what the handheld's keys mean.
static int fold_desktop_key(int symbol)
{
    switch (symbol) {
    case SDLK_LEFT: return KEY_LEFT;
    case SDLK_RIGHT: return KEY_RIGHT;
    case SDLK_DOWN: return KEY_DOWN;
    case SDLK_UP: return KEY_UP;
    case SDLK_KP_ENTER: return KEY_SELECT;
    case SDLK_BACKQUOTE: return KEY_MINIMIZE;
    // A desktop keypad has 8 above 2, unlike a phone: its arrows are where they look.
    case SDLK_KP8: return KEY_UP;
    case SDLK_KP2: return KEY_DOWN;
    }
    // Not consecutive codes everywhere (the browser's SDL numbers them apart).
    static const int keypad[10] = {
        SDLK_KP0, SDLK_KP1, SDLK_KP2, SDLK_KP3, SDLK_KP4, SDLK_KP5, SDLK_KP6, SDLK_KP7, SDLK_KP8, SDLK_KP9};
    for (int digit = 0; digit < 10; digit++)
        if (symbol == keypad[digit])
            return '0' + digit;  // then folded like the digit keys
    return symbol;
}

int key_translate(int symbol)
{
    int code;
    if (keymap_translate(symbol, code))
        return code;
    symbol = fold_desktop_key(symbol);
    switch (symbol) {
    case 37:
    case 52: return KEY_LEFT;
    case 39:
    case 54: return KEY_RIGHT;
    case 40:
    case 56: return KEY_DOWN;
    case 38:
    case 50: return KEY_UP;
    case 13:
    case 53: return KEY_SELECT;
    case 49:
    case 193: return KEY_RESTART;
    case 55:
    case 194: return KEY_MINIMIZE;
    case 51:
    case 195: return KEY_SAVEQUIT;
    case 57:
    case 196: return KEY_SOUND;
    }
    return symbol;
}

static void set_key(input_state &in, int code, unsigned char state)
{
    if (code >= 0 && code < (int)sizeof in.keys)
        in.keys[code] = state;
}

// A key or a pad's button went down: a direction waits in the queue even
// through the block.
static void press_code(input_state &in, int code, int symbol)
{
    if (is_direction(code))
        queue_push(in, code);
    if (in.block == 0) {
        in.last_key_down = code;
        in.last_symbol = symbol;
        set_key(in, code, 1);
        in.key_event = 1;
    }
}

static void release_code(input_state &in, int code)
{
    in.last_key_up = code;
    set_key(in, code, 0);
    in.block = 0;
}

void input_pump(input_state &in)
{
    if (in.key_event == 1)
        input_block(in);
    if (in.block > 0)
        in.block--;
    if (in.block == 0 && in.pen_down == 1) {
        in.click_x = in.press_x;
        in.click_y = in.press_y;
        input_block(in);
    }

    // Pointer motion is no part of the input record; where the host cannot keep
    // it out of the queue (the browser), it must not take a key's turn.
    // So is a stick moving within its zone: it would flood the queue.
    // A window being dragged larger sends a stream of sizes: only the last counts.
    SDL_Event ev;
    pad_change pad = {};
    bool got;
    int resized_w = 0, resized_h = 0;
    while ((got = input_poll(&ev)) &&
        (ev.type == SDL_MOUSEMOTION || ev.type == SDL_VIDEORESIZE ||
            (pad_event(ev) && (pad = pad_translate(ev)).count == 0)))
        if (ev.type == SDL_VIDEORESIZE) {
            resized_w = ev.resize.w;
            resized_h = ev.resize.h;
        }
    if (resized_w > 0)
        video_window_resized(resized_w, resized_h);
    if (!got)
        return;
    for (int i = 0; i < pad.count; i++)
        if (pad.down[i])
            press_code(in, pad.code[i], 0);
        else
            release_code(in, pad.code[i]);

    // Only the primary button is the pen: the wheel (4, 5) and the other
    // buttons would otherwise click whatever lies under the pointer.
    if ((ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP) && ev.button.button != SDL_BUTTON_LEFT)
        return;

    // Clicks, taps and both ends of a swipe, in the frame's pixels.
    int x = 0, y = 0;
    if (ev.type == SDL_MOUSEBUTTONDOWN || ev.type == SDL_MOUSEBUTTONUP)
        video_to_frame(ev.button.x, ev.button.y, x, y);

    switch (ev.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (in.block == 0) {
            in.press_x = in.click_x = x;
            in.press_y = in.click_y = y;
            in.pen_down = 1;
        }
        in.stroke_x = x;
        in.stroke_y = y;
        in.stroke_done = 0;
        break;
    case SDL_MOUSEBUTTONUP:
        in.press_x = in.press_y = 0;
        in.click_x = in.click_y = 0;
        in.pen_down = 0;
        in.block = 0;
        in.stroke_dx = x - in.stroke_x;
        in.stroke_dy = y - in.stroke_y;
        in.stroke_done = 1;
        break;
    case SDL_KEYDOWN:
        if (in.block == 0)
            in.last_mod = ev.key.keysym.mod;
        press_code(in, key_translate(ev.key.keysym.sym), ev.key.keysym.sym);
        break;
    case SDL_KEYUP: release_code(in, key_translate(ev.key.keysym.sym)); break;
    case SDL_QUIT:
        // A window manager's close request ends the game cleanly.
        in.quit_request = 1;
        break;
    default: break;
    }
}

void input_reset(input_state &in)
{
    memset(in.keys, 0, sizeof in.keys);
    pad_reset();
    in.key_event = 0;
    in.click_x = in.click_y = 0;
    in.pen_down = 0;
    in.last_key_down = 0;
    in.last_key_up = 0;
    in.quit_request = 0;
    in.block = 0;
    in.block_length = (int)pacer.target_fps;
    queue_clear(in);
    in.stroke_done = 0;
}

void input_block(input_state &in)
{
    in.block = in.block_length;
    in.key_event = 0;
}

int key_down(const input_state &in, int code)
{
    if (in.block > 0 || code < 0 || code >= (int)sizeof in.keys)
        return 0;
    return in.keys[code];
}

int key_down_char(const input_state &in, int ch) { return key_down(in, (int)(signed char)(ch & 0xff)); }

void keys_clear(input_state &in)
{
    memset(in.keys, 0, sizeof in.keys);
    in.last_key_down = 0;
}

void pen_clear(input_state &in)
{
    in.press_x = in.press_y = 0;
    in.click_x = in.click_y = 0;
    in.pen_down = 0;
}

bool any_key_or_tap(const input_state &in) { return in.last_key_down > 0 || in.pen_down == 1; }

int point_in_rect(int px, int py, int x, int y, int w, int h) { return px > x && px < x + w && py > y && py < y + h; }

bool is_direction(int code) { return code >= KEY_LEFT && code <= KEY_UP; }

void queue_push(input_state &in, int code)
{
    if (in.queued_count < 4)
        in.queued_count++;
    in.queued[in.queued_count - 1] = code;
}

int queue_pop(input_state &in)
{
    if (in.queued_count == 0)
        return 0;
    int code = in.queued[0];
    for (int i = 1; i < in.queued_count; i++)
        in.queued[i - 1] = in.queued[i];
    in.queued_count--;
    return code;
}

void queue_clear(input_state &in) { in.queued_count = 0; }
