// Menu widgets every menu screen shares: a list of text entries with a
// highlighted cursor, its keys, its clicks, and the YES/NO answers.
#pragma once
#include <cstddef>
#include <string>

class font;

// The click every menu entry, option and page turn makes.
void menu_click();
// Return, or any of the handheld's action codes 505-509; on a keyboard the
// minimise key never chooses.
bool menu_choose_key();
// Escape or a pad's B: leave the menu or page the way its Exit does.
bool menu_back_key();

// A column of entries drawn with one font, the cursor's entry highlighted.
// When more entries exist than `visible`, the window of rows scrolls to keep
// the cursor in view.
struct menu_list {
    const char *const *labels;
    int count;
    font *face;
    int x, y;         // pen of the first row
    int step;         // distance between rows
    int mode = 0;     // Print mode: 0 at x, 1 centred on the screen
    int visible = 0;  // rows shown at once; 0 = all
};

enum { MENU_NONE = -1, MENU_BACK = -2 };

// Up and down move the cursor without wrapping (click sound, one-second
// block); a choose key gives the cursor's entry, Escape MENU_BACK.
int menu_keys(const menu_list &m, int &cursor);
// Draws the rows in view; gives the entry the pen clicked, or MENU_NONE.
int menu_draw(const menu_list &m, int cursor);
// Keys, then drawing: the entry chosen by key or click, MENU_BACK or MENU_NONE.
int menu_run(const menu_list &m, int &cursor);
// The first entry in view for this cursor.
int menu_first_shown(const menu_list &m, int cursor);

// The YES/NO questions: left/right move the cursor between the answers and
// wrap, a choose key adds 10 (chosen), Escape chooses "NO" (11).
void menu_answer_keys(int &cursor);
// Where "YES" stands on this layout; "NO" stands 64*scale to its right.
int menu_answer_x();

// A line typed on the keyboard or pasted (Ctrl+V, Shift+Insert), for a name
// or a level code: allowed says which characters it takes, limit how many.
struct menu_text {
    std::string text;
    size_t limit;
    bool (*allowed)(char);
};
// Takes this frame's key: a character, Backspace, a paste. Return gives 0,
// Escape MENU_BACK, anything else MENU_NONE.
int menu_text_keys(menu_text &t);
// The text centred at y with a caret after it, its head cut to fit the screen.
void menu_text_draw(const menu_text &t, font &f, int y);
// A text without spaces (a code) broken over lines of at most width pixels,
// centred from y on; returns the y below the last line.
int menu_print_broken(font &f, const std::string &text, int y, int width);
