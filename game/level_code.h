// Level codes: one level (board, name, look) as a short line of URL-safe text
// that players can type, paste and put in a link. The format is described in
// docs/levels.md ("Level codes").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum {
    LC_NAME_MAX = 32,   // characters of a level's name
    LC_LOOK_COUNT = 8,  // picture sets, as levels 1-10 .. 71-80
    LC_CODE_MAX = 162,  // the longest code a valid level can give
};

struct lc_level {
    int8_t grid[100];  // row-major, 10 * row + column: cell codes of game/levels.h
    std::string name;  // printable ASCII, at most LC_NAME_MAX characters
    int look;          // picture set 0..7
};

// The code of a level. Its name is first made fit by lc_fit_name and its look
// clamped to 0..7; cells outside 0..21 are written as empty. Check a level with
// lc_check_board before sharing it: a code of a board that is no level is refused.
std::string lc_encode(const lc_level &lv);

// Reads a code, strictly: surrounding blanks are ignored, anything else wrong
// refuses the code with a reason in words for the player, and out is left as
// it was. Only codes of playable boards (lc_check_board) are accepted.
bool lc_decode(const std::string &code, lc_level &out, std::string &reason);

// Every reason the board is not a level, in reading order: a start and a goal
// each exactly once, every teleport once and with its partner, known cell codes
// only. Short phrases such as "2 start cells" or "teleport a without its partner A".
std::vector<std::string> lc_board_problems(const int8_t grid[100]);
// The first of them in why; true when there is none.
bool lc_check_board(const int8_t grid[100], std::string &why);

// A name the code can carry: characters the fonts cannot draw become '?',
// blanks at either end go, and a long one is cut at a word.
std::string lc_fit_name(const std::string &name);
bool lc_name_char_ok(char c);

// The symbol of a cell code in level sources and in messages ("." empty, "1"-"9",
// "> ^ < v" arrows, "S" start, "G" goal, "a b c" teleports and "A B C" their
// partners), '?' for none; and back, -1 for none.
char lc_symbol_of(int code);
int lc_code_of(char symbol);
