// Input record: SDL events folded into key states, a tap position and a repeat block.
#pragma once

union SDL_Event;

enum {
    KEY_LEFT = 501,
    KEY_RIGHT = 502,
    KEY_DOWN = 503,
    KEY_UP = 504,
    KEY_SELECT = 505,
    KEY_RESTART = 506,
    KEY_MINIMIZE = 507,
    KEY_SAVEQUIT = 508,
    KEY_SOUND = 509,
    KEY_UNBOUND = 510,    // a default key whose action the player moved elsewhere
    KEY_PAD_BACK = 511,   // a pad's B: back in menus, undo in play
    KEY_PAD_START = 512,  // a pad's Start: pause
    KEY_REDO = 513,       // a pad's Y: redo
    KEY_BACK = 27,        // Escape, as its own symbol
};

struct input_state {
    unsigned char keys[1000];
    unsigned char key_event;
    int press_x, press_y;
    int click_x, click_y;
    unsigned char pen_down;
    int last_key_down;
    int last_symbol;  // the SDL key symbol of that press, before folding
    int last_mod;     // the modifier keys held at that press (SDL's KMOD_ bits)
    int last_key_up;
    int quit_request;
    int block;
    int block_length;
    // Directions pressed since the game last took one, oldest first; kept
    // through the block, so no press is lost while the token glides.
    int queued[4];
    int queued_count;
    // Where the primary button went down, and the last finished stroke
    // (down to up) for the screens that read swipes.
    int stroke_x, stroke_y;
    int stroke_dx, stroke_dy;
    unsigned char stroke_done;
};
extern input_state input;

// The window the events come from, as the video layer sets it up when it opens
// one: a new size the player dragged it to (the last of a stream), and a pointer
// position in the window as a position in the frame. Until then: no window.
struct input_window_hooks {
    void (*resized)(int w, int h);
    void (*to_frame)(int window_x, int window_y, int &frame_x, int &frame_y);
};
extern input_window_hooks input_window;

// Where the pump takes its events; tests hand in their own, as they do the
// pacer's clock.
extern int (*input_poll)(SDL_Event *event);

// Takes every event SDL holds into the game's own queue (a close at once),
// then gives the record the next press and the releases before it.
void input_pump(input_state &in);
int input_waiting();  // events taken from SDL that the game has not seen yet
void input_forget_waiting();
// A fresh record for a new screen. What is still waiting stays: a press made
// as the screen changes counts on the next one. A close request stays too.
void input_reset(input_state &in);
void input_block(input_state &in);
int key_down(const input_state &in, int code);
int key_down_char(const input_state &in, int ch);
void keys_clear(input_state &in);
void pen_clear(input_state &in);
int key_translate(int symbol);
bool any_key_or_tap(const input_state &in);
int point_in_rect(int px, int py, int x, int y, int w, int h);

bool is_direction(int code);
// Adds a direction code; with four waiting, the newest replaces the last.
void queue_push(input_state &in, int code);
int queue_pop(input_state &in);  // the oldest, or 0 when none waits
void queue_clear(input_state &in);
