// The input pump: blocks, repeats, releases and the key folding.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "core/input.h"
#include "core/pacer.h"
#include "core/state.h"

namespace {

// Fixture that brings up SDL video once for the whole suite and, before each test, empties the
// event queue and resets the `input` record and pacer that every test reads and writes directly.
class Input : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        // Pushing and polling events needs the video subsystem, and a tiny software window is all
        // these tests draw on.
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_NE(SDL_SetVideoMode(64, 64, 16, SDL_SWSURFACE), nullptr);
    }
    static void TearDownTestSuite() { SDL_Quit(); }

    void SetUp() override
    {
        SDL_Event e;
        // Drops anything SDL queued by itself, such as events from opening the window, so each
        // test starts from an empty queue.
        while (SDL_PollEvent(&e)) { }
        // Discards the presses the pump kept back from earlier pumps, so input_waiting() starts at
        // zero.
        input_forget_waiting();
        // With this frame length, the one-second block the tests expect lasts exactly 20 pumps.
        pacer_set_frame(50);
        input_reset(input);
        // Cleared here as well, since HeldPenRepeatsItsClickOncePerBlock expects press_x to be 0
        // after the release.
        input.press_x = input.press_y = 0;
    }

    // Builds a minimal key event with the state matching the type; the type is written into both
    // the event and its key member.
    static void push_key(Uint8 type, SDLKey sym)
    {
        SDL_Event e = {};
        e.type = type;
        e.key.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.sym = sym;
        SDL_PushEvent(&e);
    }
    // Always the left button; coordinates are cast to Uint16, so only non-negative positions fit.
    static void push_button(Uint8 type, int x, int y)
    {
        SDL_Event e = {};
        e.type = type;
        e.button.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = (Uint16)x;
        e.button.y = (Uint16)y;
        SDL_PushEvent(&e);
    }
};

// Trace: pump 0 counts the press as 1, pumps 1 to 19 report 0 while blocked, and pump 20 repeats
// it as 1; the release then clears both the count and the block.
TEST_F(Input, KeyPressCountsOnceThenBlocksUntilReleased)
{
    push_key(SDL_KEYDOWN, SDLK_RIGHT);
    input_pump(input);
    EXPECT_EQ(key_down(input, KEY_RIGHT), 1);
    EXPECT_EQ(input.last_key_down, KEY_RIGHT);

    // Held: the block starts on the next pump and lasts one second of frames.
    for (int i = 1; i < 20; i++) {
        input_pump(input);
        EXPECT_EQ(key_down(input, KEY_RIGHT), 0) << "pump " << i;
    }
    input_pump(input);
    EXPECT_EQ(key_down(input, KEY_RIGHT), 1);

    push_key(SDL_KEYUP, SDLK_RIGHT);
    input_pump(input);
    EXPECT_EQ(key_down(input, KEY_RIGHT), 0);
    EXPECT_EQ(input.last_key_up, KEY_RIGHT);
    EXPECT_EQ(input.block, 0);
}

// The second pump starts the block, and the release clears it, so the second press counts in the
// very next pump rather than after 20.
TEST_F(Input, ReleaseEndsTheBlockSoTheNextPressCountsAtOnce)
{
    push_key(SDL_KEYDOWN, SDLK_u);
    input_pump(input);
    input_pump(input);  // block starts
    EXPECT_GT(input.block, 0);
    push_key(SDL_KEYUP, SDLK_u);
    input_pump(input);
    push_key(SDL_KEYDOWN, SDLK_u);
    input_pump(input);
    EXPECT_EQ(key_down_char(input, 'u'), 1);
}

// A press arriving while blocked leaves no pen and no click, but its release is still handled and
// is what clears the block.
TEST_F(Input, PressDuringBlockIsDroppedButReleaseStillCounts)
{
    input_block(input);
    push_button(SDL_MOUSEBUTTONDOWN, 30, 40);
    input_pump(input);
    EXPECT_EQ(input.pen_down, 0);
    EXPECT_EQ(input.click_x, 0);
    push_button(SDL_MOUSEBUTTONUP, 30, 40);
    input_pump(input);
    EXPECT_EQ(input.block, 0);
}

TEST_F(Input, HeldPenRepeatsItsClickOncePerBlock)
{
    push_button(SDL_MOUSEBUTTONDOWN, 30, 40);
    input_pump(input);
    EXPECT_EQ(input.pen_down, 1);
    EXPECT_EQ(input.click_x, 30);
    EXPECT_EQ(input.click_y, 40);

    // A screen consumes the click; the pen stays down.
    input.click_x = input.click_y = 0;
    // The pen is still down and the block is 0, so this pump re-posts the click at once and then
    // starts the block; the next 19 pumps give nothing and the 20th repeats it.
    input_pump(input);  // repeat at once (block was 0), then block
    EXPECT_EQ(input.click_x, 30);
    input.click_x = 0;
    for (int i = 1; i < 20; i++) {
        input_pump(input);
        EXPECT_EQ(input.click_x, 0) << "pump " << i;
    }
    input_pump(input);
    EXPECT_EQ(input.click_x, 30);

    // Lifting the pen clears the pen flag, the pending click and the press position together.
    push_button(SDL_MOUSEBUTTONUP, 30, 40);
    input_pump(input);
    EXPECT_EQ(input.pen_down, 0);
    EXPECT_EQ(input.click_x, 0);
    EXPECT_EQ(input.press_x, 0);
}

TEST_F(Input, WindowCloseRequestsQuit)
{
    SDL_Event e = {};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
    input_pump(input);
    EXPECT_EQ(input.quit_request, 1);
}

// Each pump empties SDL's queue and gives the record one press, with the
// releases that came before it; the rest wait, in order, for the next pumps.
TEST_F(Input, EachPumpTakesOnePressAndTheReleasesBeforeIt)
{
    push_key(SDL_KEYDOWN, SDLK_a);
    push_key(SDL_KEYUP, SDLK_a);
    push_key(SDL_KEYDOWN, SDLK_b);
    struct {
        // Per-pump expectations: how many events the pump still holds back, the last press and
        // release seen, and whether 'a' is held.
        int waiting, last_down, last_up, a_held;
    } pumps[] = {
        {2, SDLK_a, 0, 1},
        {0, SDLK_b, SDLK_a, 0},
    };
    for (const auto &p : pumps) {
        input_pump(input);
        SDL_Event left[10];
        // Peeking counts what SDL still has without taking it, proving the pump drained the queue
        // even though it passed on only one press.
        EXPECT_EQ(SDL_PeepEvents(left, 10, SDL_PEEKEVENT, SDL_ALLEVENTS), 0);
        EXPECT_EQ(input_waiting(), p.waiting);
        EXPECT_EQ(input.last_key_down, p.last_down);
        EXPECT_EQ(input.last_key_up, p.last_up);
        EXPECT_EQ(input.keys[SDLK_a], p.a_held);
    }
}

// More than SDL 1.2 holds (128 events), typed between two turns, then a close:
// the close counts at once, and every key still comes, in order, one a turn.
TEST_F(Input, AFloodLosesNoKeyAndNoClose)
{
    // One hundred letters cycling a to z, each followed by its release, plus the close: 201
    // events.
    std::string typed;
    for (int i = 0; i < 100; i++)
        typed += (char)('a' + i % 26);
    std::vector<SDL_Event> flood;
    for (char c : typed)
        for (Uint8 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e = {};
            e.type = e.key.type = type;
            e.key.keysym.sym = (SDLKey)c;
            flood.push_back(e);
        }
    SDL_Event quit = {};
    quit.type = SDL_QUIT;
    flood.push_back(quit);
    // Taken as the pump asks, so SDL's own limit does not cut the script.
    static std::vector<SDL_Event> script;
    script = flood;
    input_poll = [](SDL_Event *e) {
        if (script.empty())
            return 0;
        *e = script.front();
        script.erase(script.begin());
        return 1;
    };
    std::string seen;
    // Once the first pump has run, turns continue while anything is held back; 150 is a cap above
    // the 100 presses expected, so a stuck pump cannot loop forever.
    for (int turn = 0; turn < 150 && (turn == 0 || input_waiting() > 0); turn++) {
        input_pump(input);
        // The close must count from the very first pump, long before the letters queued ahead of
        // it are handed out.
        EXPECT_EQ(input.quit_request, 1) << "turn " << turn;
        if (input.last_key_down)
            seen += (char)input.last_symbol;
        // Cleared so a turn that hands out no new press adds nothing to `seen`.
        input.last_key_down = 0;
    }
    // Restores the real poll so later tests read SDL's queue again.
    input_poll = SDL_PollEvent;
    EXPECT_EQ(seen, typed);
}

// Motion that reaches the queue anyway (the browser cannot keep it out) is
// passed over: the key behind a hundred moves counts in the same pump.
TEST_F(Input, PointerMotionNeverTakesAKeysTurn)
{
    // Pushed through SDL's own queue, unlike the flood, since 100 moves plus one key stay within
    // SDL's limit.
    for (int i = 0; i < 100; i++) {
        SDL_Event motion;
        memset(&motion, 0, sizeof motion);
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = (Uint16)i;
        SDL_PushEvent(&motion);
    }
    push_key(SDL_KEYDOWN, SDLK_DOWN);
    input_pump(input);
    EXPECT_EQ(input.last_key_down, KEY_DOWN);
    SDL_Event waiting[4];
    // After one pump, none of the moves is left waiting in SDL's queue.
    EXPECT_EQ(SDL_PeepEvents(waiting, 4, SDL_PEEKEVENT, SDL_ALLEVENTS), 0);
}

// Event sequences, one pump each, and what the record holds after them.
TEST_F(Input, EventSequencesGiveTheRecord)
{
    struct ev {
        Uint8 type;
        int what;  // key symbol, or mouse button
        int x = 0, y = 0;
    };
    const Uint8 KD = SDL_KEYDOWN, KU = SDL_KEYUP, BD = SDL_MOUSEBUTTONDOWN, BU = SDL_MOUSEBUTTONUP;
    struct {
        const char *name;
        std::vector<ev> events;
        std::vector<int> queued;
        int pen_down, click_x, last_key_down;
        // Defaults let the cases without a stroke leave these three out; the stroke case expects
        // dx 70-30=40 and dy 35-40=-5.
        int stroke_done = 0, stroke_dx = 0, stroke_dy = 0;
    } cases[] = {
        {"directions queue in order, through the block",
            {{KD, SDLK_RIGHT}, {KU, SDLK_RIGHT}, {KD, SDLK_a}, {KD, SDLK_DOWN}, {KD, SDLK_KP4}},
            {KEY_RIGHT, KEY_DOWN, KEY_LEFT}, 0, 0, SDLK_a},
        {"a fifth replaces the fourth",
            {{KD, SDLK_RIGHT}, {KD, SDLK_LEFT}, {KD, SDLK_UP}, {KD, SDLK_DOWN}, {KD, SDLK_UP}},
            {KEY_RIGHT, KEY_LEFT, KEY_UP, KEY_UP}, 0, 0, KEY_RIGHT},
        {"primary button is the pen", {{BD, SDL_BUTTON_LEFT, 30, 40}}, {}, 1, 30, 0},
        {"right button is nothing", {{BD, SDL_BUTTON_RIGHT, 30, 40}, {BU, SDL_BUTTON_RIGHT, 30, 40}}, {}, 0, 0, 0},
        {"wheel is nothing", {{BD, SDL_BUTTON_WHEELDOWN, 30, 40}, {BU, SDL_BUTTON_WHEELDOWN, 30, 40}}, {}, 0, 0, 0},
        {"a wheel turn keeps a held pen", {{BD, SDL_BUTTON_LEFT, 30, 40}, {BU, SDL_BUTTON_WHEELUP, 30, 40}}, {}, 1, 30,
            0},
        {"a stroke from press to release", {{BD, SDL_BUTTON_LEFT, 30, 40}, {BU, SDL_BUTTON_LEFT, 70, 35}}, {}, 0, 0, 0,
            1, 40, -5},
        {"the backquote minimises", {{KD, SDLK_BACKQUOTE}}, {}, 0, 0, KEY_MINIMIZE},
        {"Escape is its own", {{KD, SDLK_ESCAPE}}, {}, 0, 0, KEY_BACK},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Called by hand so each case starts from the same empty queue and reset record as a fresh
        // test.
        SetUp();
        for (const ev &e : c.events) {
            SDL_Event sdl = {};
            sdl.type = e.type;
            if (e.type == KD || e.type == KU) {
                // Only the symbol is set, with no key state, so the pump has to go by the event
                // type alone.
                sdl.key.keysym.sym = (SDLKey)e.what;
            } else {
                sdl.button.button = (Uint8)e.what;
                sdl.button.x = (Uint16)e.x;
                sdl.button.y = (Uint16)e.y;
            }
            SDL_PushEvent(&sdl);
            input_pump(input);
        }
        std::vector<int> queued;
        // queue_pop returning 0 ends the loop, so 0 can never stand for a queued direction.
        while (int code = queue_pop(input))
            queued.push_back(code);
        EXPECT_EQ(queued, c.queued);
        EXPECT_EQ(input.pen_down, c.pen_down);
        EXPECT_EQ(input.click_x, c.click_x);
        EXPECT_EQ(input.last_key_down, c.last_key_down);
        EXPECT_EQ(input.stroke_done, c.stroke_done);
        if (c.stroke_done) {
            EXPECT_EQ(input.stroke_dx, c.stroke_dx);
            EXPECT_EQ(input.stroke_dy, c.stroke_dy);
        }
    }
}

// Pad events reach the pump through its seam, as a pad would send them.
std::vector<SDL_Event> pad_script;
// Hands out the script front to back and returns 0 once it is empty, as SDL_PollEvent does with an
// empty queue.
int scripted_poll(SDL_Event *e)
{
    if (pad_script.empty())
        return 0;
    *e = pad_script.front();
    pad_script.erase(pad_script.begin());
    return 1;
}

// Only the value is set, so the event comes from hat 0 of pad 0.
SDL_Event hat(Uint8 value)
{
    SDL_Event e = {};
    e.type = SDL_JOYHATMOTION;
    e.jhat.value = value;
    return e;
}
// Builds an axis event; axes 0 and 1 move the cursor in the cases below, while 2 and 3 are
// ignored.
SDL_Event axis(Uint8 n, Sint16 value)
{
    SDL_Event e = {};
    e.type = SDL_JOYAXISMOTION;
    e.jaxis.axis = n;
    e.jaxis.value = value;
    return e;
}
// Builds a button event, a press unless `down` is false.
SDL_Event button(Uint8 n, bool down = true)
{
    SDL_Event e = {};
    e.type = down ? SDL_JOYBUTTONDOWN : SDL_JOYBUTTONUP;
    e.jbutton.button = n;
    return e;
}

// In the wobble case the dip to 14000 does not count as a release, so the climb back to 25000 is
// no new press; only the fall to 3000 lets go.
TEST_F(Input, PadEventsGiveTheKeysCodes)
{
    struct {
        const char *name;
        std::vector<SDL_Event> events;
        int pumps;
        std::vector<int> queued;
        std::vector<int> held;  // direction codes held at the end
        int last_key_down;
    } cases[] = {
        {"hat right, then centred", {hat(SDL_HAT_RIGHT), hat(SDL_HAT_CENTERED)}, 2, {KEY_RIGHT}, {}, KEY_RIGHT},
        {"hat up turned to right", {hat(SDL_HAT_UP), hat(SDL_HAT_RIGHT)}, 2, {KEY_UP, KEY_RIGHT}, {KEY_RIGHT},
            KEY_RIGHT},
        {"hat diagonal is one direction", {hat(SDL_HAT_RIGHTDOWN)}, 1, {KEY_DOWN}, {KEY_DOWN}, KEY_DOWN},
        {"stick past the dead zone", {axis(0, 20000)}, 1, {KEY_RIGHT}, {KEY_RIGHT}, KEY_RIGHT},
        {"stick within the dead zone", {axis(0, 12000), axis(1, -9000)}, 2, {}, {}, 0},
        {"stick wobbling at the edge is one press", {axis(0, 20000), axis(0, 14000), axis(0, 25000), axis(0, 3000)}, 2,
            {KEY_RIGHT}, {}, KEY_RIGHT},
        {"stick up, then left at once: queued, not held", {axis(1, -30000), axis(0, -30000)}, 2, {KEY_UP, KEY_LEFT},
            {KEY_UP}, KEY_UP},
        {"right stick is nothing", {axis(2, 30000), axis(3, 30000)}, 2, {}, {}, 0},
        {"A chooses", {button(0)}, 1, {}, {}, KEY_SELECT},
        {"B is back", {button(1)}, 1, {}, {}, KEY_PAD_BACK},
        {"X is hint", {button(2)}, 1, {}, {}, 'h'},
        {"Y is redo", {button(3)}, 1, {}, {}, KEY_REDO},
        {"Start pauses", {button(7)}, 1, {}, {}, KEY_PAD_START},
        {"the browser's Start", {button(9)}, 1, {}, {}, KEY_PAD_START},
        {"the browser's cross", {button(13), button(13, false)}, 2, {KEY_DOWN}, {}, KEY_DOWN},
        {"a shoulder button is nothing", {button(5)}, 1, {}, {}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        pad_script = c.events;
        input_poll = scripted_poll;
        for (int i = 0; i < c.pumps; i++) {
            input_pump(input);
            // Cleared after every pump so a press handed out by the next pump is not dropped as if
            // blocked.
            input.block = 0;  // as in play: every press counts at once
        }
        input_poll = SDL_PollEvent;
        // The given number of pumps must take every scripted event, since each pump drains
        // whatever the poll still yields.
        EXPECT_TRUE(pad_script.empty());
        std::vector<int> queued;
        while (int code = queue_pop(input))
            queued.push_back(code);
        EXPECT_EQ(queued, c.queued);
        std::vector<int> held;
        // Scans the codes from KEY_LEFT up to KEY_UP, which the check takes to cover the four
        // directions; the scan comes out in ascending order, hence the sort of the expected list
        // below.
        for (int code = KEY_LEFT; code <= KEY_UP; code++)
            if (input.keys[code])
                held.push_back(code);
        std::vector<int> expected = c.held;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(held, expected);
        EXPECT_EQ(input.last_key_down, c.last_key_down);
    }
}

// Several symbols fold to each action code, while letters, Escape and F1 pass through unchanged;
// Escape only turns into KEY_BACK inside the pump, as EventSequencesGiveTheRecord shows.
TEST(KeyTranslate, FoldsDeviceAndDesktopKeys)
{
    struct {
        int symbol, code;
    } cases[] = {
        {37, KEY_LEFT},
        {52, KEY_LEFT},
        {SDLK_LEFT, KEY_LEFT},
        {SDLK_KP4, KEY_LEFT},
        {39, KEY_RIGHT},
        {54, KEY_RIGHT},
        {SDLK_RIGHT, KEY_RIGHT},
        {SDLK_KP6, KEY_RIGHT},
        {40, KEY_DOWN},
        {56, KEY_DOWN},
        {SDLK_DOWN, KEY_DOWN},
        {SDLK_KP2, KEY_DOWN},  // the desktop keypad's arrows, unlike the phone digits
        {38, KEY_UP},
        {50, KEY_UP},
        {SDLK_UP, KEY_UP},
        {SDLK_KP8, KEY_UP},
        {13, KEY_SELECT},
        {53, KEY_SELECT},
        {SDLK_KP_ENTER, KEY_SELECT},
        {SDLK_KP5, KEY_SELECT},
        {49, KEY_RESTART},
        {193, KEY_RESTART},
        {SDLK_KP1, KEY_RESTART},
        {55, KEY_MINIMIZE},
        {194, KEY_MINIMIZE},
        {SDLK_KP7, KEY_MINIMIZE},
        {SDLK_BACKQUOTE, KEY_MINIMIZE},
        {51, KEY_SAVEQUIT},
        {195, KEY_SAVEQUIT},
        {SDLK_KP3, KEY_SAVEQUIT},
        {57, KEY_SOUND},
        {196, KEY_SOUND},
        {SDLK_KP9, KEY_SOUND},
        {48, 48},
        {SDLK_KP0, 48},
        {'r', 'r'},
        {'q', 'q'},
        {'u', 'u'},
        {SDLK_ESCAPE, SDLK_ESCAPE},
        {SDLK_F1, SDLK_F1},
    };
    for (auto &c : cases)
        EXPECT_EQ(key_translate(c.symbol), c.code) << "symbol " << c.symbol;
}

TEST(PointInRect, EdgesAreOutside)
{
    struct {
        int px, py, inside;
    } cases[] = {
        {10, 15, 0},
        {11, 21, 1},
        {29, 39, 1},
        {30, 25, 0},
        {20, 40, 0},
        {20, 20, 0},
    };
    // The rectangle starts at 10,20 and is 20 by 20, so only points with x strictly between 10 and
    // 30 and y strictly between 20 and 40 count; 30,25 lies on the right edge and 20,40 on the
    // bottom edge, so both are outside.
    for (auto &c : cases)
        EXPECT_EQ(point_in_rect(c.px, c.py, 10, 20, 20, 20), c.inside) << c.px << "," << c.py;
}

}  // namespace
