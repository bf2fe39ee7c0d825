#include "core/gamepad.h"

#include <cstdio>
#include <cstdlib>

#include "core/input.h"

// A stick counts as pushed beyond this, and as let go again below the
// smaller value, so a stick resting near the edge does not flutter.
enum { STICK_PUSHED = 16000, STICK_RELEASED = 8000 };

// Buttons: the desktop's pads number A, B, X, Y from 0 and Start 7; the
// browser's standard layout has Start at 9 and the pad's cross as buttons
// 12 to 15.
static int button_code(int button)
{
    switch (button) {
    case 0: return KEY_SELECT;    // A: choose
    case 1: return KEY_PAD_BACK;  // B: back, undo in play
    case 2: return 'h';           // X: hint
    case 3: return KEY_REDO;      // Y: redo
    case 7:
    case 9: return KEY_PAD_START;  // Start: pause
    case 12: return KEY_UP;
    case 13: return KEY_DOWN;
    case 14: return KEY_LEFT;
    case 15: return KEY_RIGHT;
    }
    return 0;
}

static int hat_code[2];      // the direction each hat holds (first two hats of any pad)
static int axis_code[2][2];  // [axis][0 negative, 1 positive] held on the left stick

void pad_reset()
{
    hat_code[0] = hat_code[1] = 0;
    for (auto &axis : axis_code)
        axis[0] = axis[1] = 0;
}

bool pad_event(const SDL_Event &ev)
{
    return ev.type == SDL_JOYAXISMOTION || ev.type == SDL_JOYHATMOTION || ev.type == SDL_JOYBUTTONDOWN ||
        ev.type == SDL_JOYBUTTONUP || ev.type == SDL_JOYBALLMOTION;
}

static int hat_direction(Uint8 value)
{
    // A diagonal counts as its up or down part: one move per press.
    if (value & SDL_HAT_UP)
        return KEY_UP;
    if (value & SDL_HAT_DOWN)
        return KEY_DOWN;
    if (value & SDL_HAT_LEFT)
        return KEY_LEFT;
    if (value & SDL_HAT_RIGHT)
        return KEY_RIGHT;
    return 0;
}

static void add(pad_change &c, int code, bool down)
{
    c.code[c.count] = code;
    c.down[c.count] = down;
    c.count++;
}

pad_change pad_translate(const SDL_Event &ev)
{
    pad_change c = {};
    switch (ev.type) {
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP:
        if (int code = button_code(ev.jbutton.button))
            add(c, code, ev.type == SDL_JOYBUTTONDOWN);
        break;
    case SDL_JOYHATMOTION: {
        if (ev.jhat.hat > 1)
            break;
        int &held = hat_code[ev.jhat.hat];
        int now = hat_direction(ev.jhat.value);
        if (now == held)
            break;
        if (held)
            add(c, held, false);
        if (now)
            add(c, now, true);
        held = now;
        break;
    }
    case SDL_JOYAXISMOTION: {
        if (ev.jaxis.axis > 1)
            break;  // the left stick only
        static const int codes[2][2] = {{KEY_LEFT, KEY_RIGHT}, {KEY_UP, KEY_DOWN}};
        int *held = axis_code[ev.jaxis.axis];
        int v = ev.jaxis.value;
        for (int side = 0; side < 2; side++) {
            int reach = side ? v : -v;
            if (!held[side] && reach > STICK_PUSHED) {
                held[side] = codes[ev.jaxis.axis][side];
                add(c, held[side], true);
            } else if (held[side] && reach < STICK_RELEASED) {
                add(c, held[side], false);
                held[side] = 0;
            }
        }
        break;
    }
    }
    return c;
}

void pad_open_all()
{
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0)
        return;
    int found = SDL_NumJoysticks();
    for (int i = 0; i < found; i++) {
        SDL_Joystick *pad = SDL_JoystickOpen(i);
        if (pad)
            fprintf(stderr, "Gamepad: %s\n", SDL_JoystickName(i));
    }
    SDL_JoystickEventState(SDL_ENABLE);
}
