// The level editor ("editor"): the 10x10 board in a level's look, a palette of
// the cell kinds, the solver's live badge and the board's problems; test play,
// saving to the custom levels and sharing the level's code.
#pragma once
#include <string>

struct lc_level;

// Opens the editor on level; custom_index is its place in the custom levels
// (-1: a new level, saved as a new entry).
void enter_editor(const lc_level &level, int custom_index);
void update_editor();

// Where the editor's parts stand in this layout.
enum { ED_PANEL_SIDE, ED_PANEL_BELOW, ED_PANEL_NONE };
struct ed_layout {
    int cell;            // side of a board cell and of a palette slot
    int panel;           // ED_PANEL_*: none means pop-ups over the board
    int pal_x, pal_y;    // palette's corner (in its pop-up when panel is none)
    int cols;            // palette slots per row
    int text_x, text_y;  // first badge line
    int text_w;          // room for a badge line
};
ed_layout editor_layout();
// The palette slots: the picks, then a "Menu" slot.
enum { ED_SLOTS = 20, ED_MENU_SLOT = 19 };
void editor_slot_box(const ed_layout &l, int slot, int &x, int &y);
