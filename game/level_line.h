// The line that says where the player is: the level's number and title, and
// the moves left to finish it, where each layout has room beside the board
// and its buttons. Every winning line has the same length, so "moves left" is
// exact progress.
#pragma once
#include <string>
#include <vector>

class font;

// One text of the line as it is drawn: font, pen and Print mode (mode 2 is
// right-aligned to x).
struct level_line_item {
    font *f;
    std::string text;
    int x, y, mode;
};
// The texts for level n with `left` moves left in this layout; none on a
// board as wide and high as the screen (square), which has no room off it.
std::vector<level_line_item> level_line_items(int n, int left);
// The same for a custom level: "Custom level" and its name.
std::vector<level_line_item> level_line_items_custom(const std::string &name, int left);

// "Level 3: A small square", without a title when the level has none.
std::string level_line_text(int n);
// text cut to width with "...", as f draws it.
std::string level_line_fit(font &f, const std::string &text, int width);

// Draws the line for the level in play (game screen, every play frame).
void level_line_draw();
