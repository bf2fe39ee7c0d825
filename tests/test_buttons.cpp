// In-game buttons on every layout and device kind, the command keys, and the
// restart and save-and-quit questions answered by keys and by taps.
#include "audio/audio.h"
#include "game/hints.h"
#include "tests/game_media.h"

namespace {

const char *const ROW_LEVEL[] = {"S1111.....", "....1.....", "....1.....", "1.........", "G........."};

// Plays `layout` as device `kind` with one move made, so there is one to undo.
void start_with_one_move(const test_layout &layout, int kind)
{
    if (screen_width() != layout.w || screen_height() != layout.h)
        open_layout(layout);
    settings.device_kind = kind;
    settings.sound_on = 1;
    suspended = false;
    set_level(20, {ROW_LEVEL[0], ROW_LEVEL[1], ROW_LEVEL[2], ROW_LEVEL[3], ROW_LEVEL[4]});
    play_level(20);
    press(SDLK_RIGHT);
    frames(8);
    ASSERT_TRUE(token_at(1, 0));
    ASSERT_EQ(undo_count, 1);
}

enum action { RESTART, QUIT, UNDO, SOUND, MINIMISE };

// What a tap or key did; NONE of them when nothing happened.
bool did(action a)
{
    switch (a) {
    case RESTART: return phase_name == "pytanie_are_you_sure_restart";
    case QUIT: return phase_name == "pytanie_are_you_sure_quit";
    case UNDO: return undo_count == 0 && token_at(0, 0);
    case SOUND: return settings.sound_on == 0;
    case MINIMISE: return suspended;
    }
    return false;
}

bool did_nothing()
{
    return phase_name == "faza6" && undo_count == 1 && token_at(1, 0) && settings.sound_on == 1 && !suspended;
}

struct button_case {
    test_layout layout;
    int kind;
    const char *text;
    int x, y;  // x -1: right-aligned to the screen; -2: right edge at 228 * s
    action act;
};

TEST(Buttons, EachButtonStandsInItsPlaceAndActs)
{
    const button_case cases[] = {
        {PORTRAIT, 1, "Restart", 1, 241, RESTART},
        {PORTRAIT, 1, "Save&Quit", -1, 241, QUIT},
        {PORTRAIT, 1, "Undo", 1, 305, UNDO},
        {PORTRAIT, 1, "Sound On", -1, 305, SOUND},
        {PORTRAIT, 1, "_", -2, 1, MINIMISE},
        {PORTRAIT, 1, "X", -1, 1, QUIT},
        {PORTRAIT, 4, "Restart", 1, 241, RESTART},
        {PORTRAIT, 4, "Sound On", -1, 305, SOUND},
        {LANDSCAPE, 1, "Restart", 1, 1, RESTART},
        {LANDSCAPE, 1, "Undo", 1, 225, UNDO},
        {LANDSCAPE, 1, "Sound On", -1, 225, SOUND},
        {LANDSCAPE, 1, "X", -1, 1, QUIT},
        {SQUARE, 1, "Restart", 1, 1, RESTART},
        {SQUARE, 1, "Undo", 1, 225, UNDO},
        {SQUARE, 1, "_", -2, 1, MINIMISE},
        {DESKTOP, 4, "Restart", 620, 20, RESTART},
        {DESKTOP, 4, "Save&Quit", 620, 60, QUIT},
        {DESKTOP, 4, "Undo", 620, 100, UNDO},
        {DESKTOP, 4, "Sound On", 620, 140, SOUND},
    };
    for (const button_case &c : cases) {
        SCOPED_TRACE(std::string(c.layout.name) + " kind " + std::to_string(c.kind) + " " + c.text);
        start_with_one_move(c.layout, c.kind);
        font &f = c.text[1] ? verdana10 : verdana7;
        int w = f.TextWidth(c.text), s = settings.scale;
        int x = c.x == -1 ? screen_width() - w : c.x == -2 ? 228 * s - w : c.x;

        tap(x, c.y + 2);  // on the left or top edge of the box: not a hit
        ASSERT_TRUE(did_nothing());
        tap(x + 2, c.y);
        ASSERT_TRUE(did_nothing());
        tap(x + 1, c.y + 1);  // just inside
        EXPECT_TRUE(did(c.act));
    }
    open_layout(PORTRAIT);
}

// Without buttons (kind 2) and where there is no room (240-high screens), a
// tap where the button would be does nothing.
TEST(Buttons, MissingButtonsDoNothing)
{
    const button_case cases[] = {
        {PORTRAIT, 2, "Restart", 1, 241, RESTART},
        {PORTRAIT, 2, "Undo", 1, 305, UNDO},
        {PORTRAIT, 2, "X", -1, 1, QUIT},
        {PORTRAIT, 4, "X", -1, 1, QUIT},
        {PORTRAIT, 4, "_", -2, 1, MINIMISE},
        {DESKTOP, 4, "Restart", 1, 241, RESTART},
    };
    for (const button_case &c : cases) {
        SCOPED_TRACE(std::string(c.layout.name) + " kind " + std::to_string(c.kind) + " " + c.text);
        start_with_one_move(c.layout, c.kind);
        font &f = c.text[1] ? verdana10 : verdana7;
        int w = f.TextWidth(c.text), s = settings.scale;
        int x = c.x == -1 ? screen_width() - w : c.x == -2 ? 228 * s - w : c.x;
        tap(x + 1, c.y + 1);
        EXPECT_TRUE(did_nothing());
    }
    open_layout(PORTRAIT);
}

// Landscape: "Restart" stands in the board's corner, over the cells and the
// token on the start cell there.
TEST(Buttons, TheButtonsAreDrawnOverTheBoardAndTheToken)
{
    open_layout(LANDSCAPE);
    set_level(21, {"S1111"});
    play_level(21);
    frame();
    int c = cell_px();
    std::vector<Uint32> shown;
    for (int y = 0; y < c; y++)
        for (int x = 0; x < c; x++)
            shown.push_back(screen_pixel(x, y));

    // The same frame without the buttons: where the token is solid, the text
    // must still have changed something.
    draw_backdrop();
    draw_cells();
    draw_token();
    SDL_Surface *t = token.surface;
    bool keyed = (t->flags & SDL_SRCCOLORKEY) != 0;
    int differ = 0, solid = 0;
    for (int y = 0; y < c; y++)
        for (int x = 0; x < c; x++) {
            if (keyed && pixel(t, x, y) == t->format->colorkey)
                continue;
            solid++;
            differ += screen_pixel(x, y) != shown[(size_t)(y * c + x)];
        }
    ASSERT_GT(solid, 0);
    EXPECT_GT(differ, 0);
    open_layout(PORTRAIT);
}

// The Hint button stands in its place only while hints are on. The level
// keeps its cells and the token far from the button, so that only the button
// can change its area from the bare board.
TEST(Buttons, HintButtonOnlyWhileHintsAreOn)
{
    struct {
        test_layout layout;
        int kind;
    } cases[] = {{DESKTOP, 4}, {PORTRAIT, 1}, {PORTRAIT, 4}, {PORTRAIT2, 1}, {LANDSCAPE, 1}, {SQUARE, 1}};
    auto bare_board = [] {
        draw_backdrop();
        draw_cells();
        draw_token();
    };
    int hints_before = settings.hints;
    for (auto &c : cases) {
        if (screen_width() != c.layout.w || screen_height() != c.layout.h)
            open_layout(c.layout);
        settings.device_kind = c.kind;
        set_level(22,
            {"..........", "..........", "..........", "..........", "..........", "..........", "..........",
                "..........", "..........", "S111G....."});
        int x, y, variant;
        ASSERT_TRUE(hint_button_place(x, y, variant));
        int w = verdana10.TextWidth("Hint"), h = verdana10.row_height;
        for (int hints : {1, 0}) {
            SCOPED_TRACE(format("%s kind %d, hints %s", c.layout.name, c.kind, hints ? "on" : "off"));
            settings.hints = hints;
            play_level(22);
            frame();
            ASSERT_TRUE(token_at(0, 9));
            int changed = pixels_unlike(bare_board, x, y, w, h);
            if (hints)
                EXPECT_GT(changed, w * h / 20) << "the button shows";
            else
                EXPECT_EQ(changed, 0) << "the bare board shows";
        }
    }
    settings.hints = hints_before;
    open_layout(PORTRAIT);
}

// --- command keys -------------------------------------------------------------------

TEST(CommandKeys, WorkOnEveryDeviceKind)
{
    struct {
        SDLKey key;
        action act;
    } keys[] = {
        {SDLK_1, RESTART},
        {SDLK_r, RESTART},
        {SDLK_3, QUIT},
        {SDLK_q, QUIT},
        {SDLK_7, MINIMISE},
        {SDLK_9, SOUND},
        {SDLK_0, UNDO},
        {SDLK_u, UNDO},
        {SDLK_KP1, RESTART},
        {SDLK_KP0, UNDO},
    };
    for (int kind : {1, 2, 4})
        for (const auto &k : keys) {
            SCOPED_TRACE("kind " + std::to_string(kind) + " key " + std::to_string(k.key));
            start_with_one_move(PORTRAIT, kind);
            press(k.key);
            EXPECT_TRUE(did(k.act));
        }
}

// The undo and sound keys clear the key states: held down, they act once.
TEST(CommandKeys, HeldUndoAndSoundKeysActOnce)
{
    for (SDLKey key : {SDLK_u, SDLK_0}) {
        start_with_one_move(PORTRAIT, 4);
        press(SDLK_RIGHT);
        frames(8);
        ASSERT_EQ(undo_count, 2);
        push_key(key, true);
        frames(60);
        EXPECT_EQ(undo_count, 1) << key;
        EXPECT_TRUE(token_at(1, 0));
        push_key(key, false);
        frame();
    }
    start_with_one_move(PORTRAIT, 4);
    push_key(SDLK_9, true);
    frames(60);
    EXPECT_EQ(settings.sound_on, 0);
    push_key(SDLK_9, false);
    frame();
    press(SDLK_9);
    EXPECT_EQ(settings.sound_on, 1);
}

// Undo never waits: during a glide the move ends at once and is taken back.
TEST(Undo, DuringAGlideTheMoveEndsAndGoes)
{
    start_with_one_move(PORTRAIT, 1);
    int w = verdana10.TextWidth("Undo");
    press(SDLK_RIGHT);
    ASSERT_NE(move_dir, DIR_NONE);
    tap(1 + w / 2, 310);
    EXPECT_EQ(move_dir, DIR_NONE);
    EXPECT_EQ(undo_count, 1);
    EXPECT_TRUE(token_at(1, 0));
    EXPECT_EQ(board[1][0], 1);  // the cell left is back
    press(SDLK_RIGHT);
    ASSERT_NE(move_dir, DIR_NONE);
    press(SDLK_u);
    EXPECT_EQ(undo_count, 1);
    EXPECT_TRUE(token_at(1, 0));
    // A pen held on "Undo" takes back one move only.
    push_pen(1 + w / 2, 310, true);
    frames(60);
    EXPECT_EQ(undo_count, 0);
    EXPECT_TRUE(token_at(0, 0));
    push_pen(1 + w / 2, 310, false);
    frame();
}

// Redo: the "Redo" button where the layout has room for it (off the board,
// clear of every other button), Y and Shift+U everywhere.
TEST(Redo, ButtonAndKeysMakeTheUndoneMoveAgain)
{
    struct {
        test_layout layout;
        int kind;
        int x, y;
    } cases[] = {{PORTRAIT, 1, 40, 304}, {PORTRAIT2, 1, 80, 608}, {LANDSCAPE, 1, 246, 72}, {DESKTOP, 4, 620, 220}};
    for (auto &c : cases) {
        SCOPED_TRACE(c.layout.name);
        start_with_one_move(c.layout, c.kind);
        int s = settings.scale, w = verdana10.TextWidth("Redo"), h = verdana10.row_height;
        // Off the board, and apart from the other buttons of the layout.
        EXPECT_TRUE(c.x >= offset_x + 240 * s || c.y >= offset_y + 240 * s);
        EXPECT_LT(c.x + w, screen_width());
        EXPECT_LT(c.y + h / 2, screen_height());
        int undo_w = verdana10.TextWidth("Undo");
        if (screen_height() == 320 * s) {
            EXPECT_GT(c.x, s + undo_w) << "clear of Undo";
            EXPECT_LE(c.x + w, 88 * s) << "clear of the pad's down area";
            EXPECT_GE(c.y, (265 + 32) * s) << "below the pad's left area";
        } else {
            int hx, hy, hv;
            hint_button_place(hx, hy, hv);
            EXPECT_TRUE(c.y >= hy + h || c.y + h <= hy || c.x + w <= hx || hx + verdana10.TextWidth("Hint") <= c.x)
                << "clear of Hint";
        }
        press(SDLK_u);
        ASSERT_TRUE(token_at(0, 0));
        tap(c.x + w / 2, c.y + h / 2);
        EXPECT_TRUE(token_at(1, 0));
        EXPECT_EQ(undo_count, 1);
        EXPECT_EQ(board[0][0], CELL_EMPTY);
    }
    open_layout(PORTRAIT);
    for (int kind : {1, 2, 4}) {
        SCOPED_TRACE(kind);
        start_with_one_move(SQUARE, kind);
        press(SDLK_u);
        press(SDLK_y);
        EXPECT_TRUE(token_at(1, 0));
        press(SDLK_u);
        ASSERT_TRUE(token_at(0, 0));
        SDL_SetModState(KMOD_LSHIFT);
        press(SDLK_u);
        SDL_SetModState(KMOD_NONE);
        EXPECT_TRUE(token_at(1, 0));
        press(SDLK_y);  // nothing left to redo
        EXPECT_TRUE(token_at(1, 0));
        EXPECT_EQ(undo_count, 1);
    }
    open_layout(PORTRAIT);
}

TEST(Sound, TheSwitchSilencesAndRestores)
{
    start_with_one_move(PORTRAIT, 4);
    settings.music_vol = 5;
    settings.sfx_vol = 7;
    tap(238, 310);
    EXPECT_EQ(settings.sound_on, 0);
    EXPECT_EQ(music_volume, 0);
    EXPECT_EQ(sound_volume, 0);
    tap(238, 310);  // now "Sound Off", still ending at the right edge
    EXPECT_EQ(settings.sound_on, 1);
    EXPECT_EQ(music_volume, 80);
    EXPECT_EQ(sound_volume, 112);
}

// --- questions ----------------------------------------------------------------------

// Keys answer the question: right and left move between "YES" and "NO".
TEST(Question, RestartAnsweredByKeys)
{
    struct {
        std::vector<SDLKey> keys;
        bool restarted;
    } cases[] = {
        {{SDLK_RETURN}, true}, {{SDLK_RIGHT, SDLK_RETURN}, false}, {{SDLK_RIGHT, SDLK_RIGHT, SDLK_RETURN}, true},
        {{SDLK_LEFT, SDLK_RETURN}, false}, {{SDLK_RIGHT, SDLK_9}, false},  // any of the command keys chooses too
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.keys.size());
        start_with_one_move(PORTRAIT, 1);
        menu_cursor = 11;  // what a previous "NO" leaves: "YES" is selected
        press(SDLK_r);
        ASSERT_EQ(phase_name, "pytanie_are_you_sure_restart");
        for (SDLKey k : c.keys)
            press(k);
        if (c.restarted) {
            EXPECT_EQ(phase_name, "faza2");  // the level number again
            EXPECT_TRUE(token_at(0, 0));
            EXPECT_EQ(board[0][0], CELL_START);
            EXPECT_EQ(undo_count, 2);  // the move and the restart, both undoable
        } else {
            EXPECT_EQ(phase_name, "faza6");
            EXPECT_TRUE(token_at(1, 0));
            EXPECT_EQ(undo_count, 1);
        }
    }
}

TEST(Question, SaveAndQuitByKeysWritesTheOptionsAndLeaves)
{
    start_with_one_move(PORTRAIT, 4);
    settings.music_vol = 5;
    settings.sfx_vol = 2;
    std::filesystem::remove(media_path + "cont.tll");
    menu_cursor = 0;
    press(SDLK_q);
    ASSERT_EQ(phase_name, "pytanie_are_you_sure_quit");
    press(SDLK_RETURN);
    EXPECT_EQ(screen_name, "intro");
    EXPECT_EQ(read_file(media_path + "opt.tll"), "5 2 0 1 1 0 0");
    EXPECT_EQ(read_file(media_path + "cont.tll"), "");  // saved only by a won level
    EXPECT_EQ(settings.level, 20);
}

void tap_answer(const char *answer)
{
    int s = settings.scale, x = 72 * s, w = verdana12.TextWidth(answer);
    if (answer[0] == 'N')
        x += 64 * s;
    tap(x + w / 2, 146 * s + verdana12.row_height / 2);
}

TEST(Question, RestartYesByTap)
{
    start_with_one_move(PORTRAIT, 1);
    press(SDLK_r);
    tap_answer("YES");
    EXPECT_EQ(phase_name, "faza2");
    EXPECT_TRUE(token_at(0, 0));
    // The restart is a step of its own: undo brings back the move before it.
    EXPECT_EQ(undo_count, 2);
    reach("faza6", 400);
    press(SDLK_u);
    EXPECT_TRUE(token_at(1, 0));
    EXPECT_EQ(board[0][0], CELL_EMPTY);
}

// "NO" returns to play where it stopped: a move caught mid-glide goes on.
TEST(Question, NoByTapResumesAGlidingMove)
{
    start_with_one_move(PORTRAIT, 1);
    press(SDLK_RIGHT);
    press(SDLK_q);  // keys still count while the token glides
    ASSERT_EQ(phase_name, "pytanie_are_you_sure_quit");
    float frozen = token.x;
    EXPECT_GT(frozen, cell_x(1));
    frames(20);
    EXPECT_EQ(token.x, frozen);
    tap_answer("NO");
    EXPECT_EQ(phase_name, "faza6");
    frames(8);
    EXPECT_TRUE(token_at(2, 0));
    EXPECT_EQ(move_dir, DIR_NONE);
    EXPECT_EQ(undo_count, 2);
    EXPECT_EQ(screen_name, "gra");
}

// The question as the player sees it: its five lines centred from y = 80·s,
// "YES" and "NO" on the line of the slash, the one under the cursor lit.
TEST(Question, ShowsItsLinesAndLightsTheAnswerUnderTheCursor)
{
    const char *const lines[2][5] = {
        {"Restart level", "ARE YOU SURE???", " ", "/", " "},
        {"Save & Quit", "ARE YOU SURE???", " ", "/", " "},
    };
    struct {
        test_layout layout;
        SDLKey opens;
        int kind, yes_x;
    } cases[] = {
        {PORTRAIT, SDLK_r, 1, 72},
        {PORTRAIT, SDLK_q, 2, 72},
        {LANDSCAPE, SDLK_r, 1, 114},
        {LANDSCAPE, SDLK_q, 2, 114},
    };
    for (const auto &c : cases) {
        for (int cursor : {0, 1}) {
            SCOPED_TRACE(
                std::string(c.layout.name) + " kind " + std::to_string(c.kind) + " cursor " + std::to_string(cursor));
            start_with_one_move(c.layout, 1);
            menu_cursor = 0;
            press(c.opens);
            if (cursor == 1)
                press(SDLK_RIGHT);
            ASSERT_EQ(menu_cursor, cursor);
            int s = settings.scale;
            EXPECT_EQ(pixels_unlike([&] {
                question_picture.Blit();
                for (int i = 0; i < 5; i++)
                    print_at(verdana12, lines[c.kind - 1][i], 0, 80 * s + i * 22 * s, 0, 1);
                print_at(verdana12, "YES", c.yes_x * s, 146 * s, cursor == 0);
                print_at(verdana12, "NO", c.yes_x * s + 64 * s, 146 * s, cursor == 1);
            }),
                0);
        }
    }
    open_layout(PORTRAIT);
}

// "NO" clears the keys: the command key that chose it, still held, does not
// act again in play.
TEST(Question, NoForgetsTheKeyThatChoseIt)
{
    struct {
        SDLKey opens, chooses;
    } cases[] = {{SDLK_r, SDLK_1}, {SDLK_q, SDLK_3}, {SDLK_r, SDLK_9}, {SDLK_q, SDLK_7}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chooses);
        start_with_one_move(PORTRAIT, 1);
        menu_cursor = 0;
        press(c.opens);
        press(SDLK_RIGHT);
        ASSERT_EQ(menu_cursor, 1);
        push_key(c.chooses, true);
        frame();
        ASSERT_EQ(phase_name, "faza6");
        frames(30);
        EXPECT_TRUE(did_nothing());
        push_key(c.chooses, false);
        frame();
    }
}

}  // namespace
