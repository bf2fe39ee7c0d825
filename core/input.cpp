#include "core/input.h"

#include <SDL/SDL.h>
#include <cstring>

#include "core/gamepad.h"
#include "core/keymap.h"
#include "core/pacer.h"
#include "core/state.h"

input_state input;

static void no_resize(int, int) { }
static void same_place(int x, int y, int &fx, int &fy)
{
    fx = x;
    fy = y;
}
input_window_hooks input_window = {no_resize, same_place};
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

// What a turn takes from SDL waits here until the game takes it: SDL 1.2
// keeps 128 events and drops what comes after, so its queue is emptied every
// turn. Pointer positions are read into the frame as they come, and a pad's
// event as the change it makes, both in the order they happened.
struct waiting_event {
    Uint32 type;  // SDL's event type: past 255 in the browser's SDL
    int symbol, mod;
    int x, y;
    pad_change pad;
};
enum { INPUT_WAITING_MOST = 1024 };  // far beyond any player; a flood past it is dropped
static waiting_event waiting[INPUT_WAITING_MOST];
static int waiting_first, waiting_count;

static void wait_event(const waiting_event &e)
{
    if (waiting_count == INPUT_WAITING_MOST)
        return;
    waiting[(waiting_first + waiting_count) % INPUT_WAITING_MOST] = e;
    waiting_count++;
}

int input_waiting() { return waiting_count; }

void input_forget_waiting() { waiting_first = waiting_count = 0; }

// Every event SDL holds, into the game's own queue. A close is honoured at
// once, whatever waits before it.
// Pointer motion is no part of the input record; where the host cannot keep
// it out of the queue (the browser), it must not take a key's turn.
// So is a stick moving within its zone: it would flood the queue.
// A window being dragged larger sends a stream of sizes: only the last counts.
static void take_sdl_events(input_state &in)
{
    SDL_Event ev;
    int resized_w = 0, resized_h = 0;
    while (input_poll(&ev)) {
        waiting_event e = {};
        e.type = ev.type;
        switch (ev.type) {
        case SDL_QUIT: in.quit_request = 1; continue;
        case SDL_VIDEORESIZE:
            resized_w = ev.resize.w;
            resized_h = ev.resize.h;
            continue;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            e.symbol = ev.key.keysym.sym;
            e.mod = ev.key.keysym.mod;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Only the primary button is the pen: the wheel (4, 5) and the other
            // buttons would otherwise click whatever lies under the pointer.
            if (ev.button.button != SDL_BUTTON_LEFT)
                continue;
            // Read in the window the press was made in: a size still pending comes first.
            if (resized_w > 0)
                input_window.resized(resized_w, resized_h);
            resized_w = 0;
            input_window.to_frame(ev.button.x, ev.button.y, e.x, e.y);
            break;
        default:
            if (!pad_event(ev) || (e.pad = pad_translate(ev)).count == 0)
                continue;
        }
        wait_event(e);
    }
    if (resized_w > 0)
        input_window.resized(resized_w, resized_h);
}

// Whether an event puts something down (a key, the pen, a pad's button): the
// game sees one such a turn, and the releases before it.
static bool is_press(const waiting_event &e)
{
    if (e.type == SDL_KEYDOWN || e.type == SDL_MOUSEBUTTONDOWN)
        return true;
    for (int i = 0; i < e.pad.count; i++)
        if (e.pad.down[i])
            return true;
    return false;
}

static void apply_event(input_state &in, const waiting_event &e)
{
    for (int i = 0; i < e.pad.count; i++)
        if (e.pad.down[i])
            press_code(in, e.pad.code[i], 0);
        else
            release_code(in, e.pad.code[i]);

    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (in.block == 0) {
            in.press_x = in.click_x = e.x;
            in.press_y = in.click_y = e.y;
            in.pen_down = 1;
        }
        in.stroke_x = e.x;
        in.stroke_y = e.y;
        in.stroke_done = 0;
        break;
    case SDL_MOUSEBUTTONUP:
        in.press_x = in.press_y = 0;
        in.click_x = in.click_y = 0;
        in.pen_down = 0;
        in.block = 0;
        in.stroke_dx = e.x - in.stroke_x;
        in.stroke_dy = e.y - in.stroke_y;
        in.stroke_done = 1;
        break;
    case SDL_KEYDOWN:
        if (in.block == 0)
            in.last_mod = e.mod;
        press_code(in, key_translate(e.symbol), e.symbol);
        break;
    case SDL_KEYUP: release_code(in, key_translate(e.symbol)); break;
    default: break;
    }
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

    take_sdl_events(in);
    // One press a turn, as the screens read them, with the releases before it:
    // typing as fast as a turn comes loses nothing and falls behind by nothing.
    while (waiting_count > 0) {
        waiting_event e = waiting[waiting_first];
        waiting_first = (waiting_first + 1) % INPUT_WAITING_MOST;
        waiting_count--;
        apply_event(in, e);
        if (is_press(e))
            break;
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
