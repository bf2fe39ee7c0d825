// Level sources: readable 10x10 grids, one symbol per cell code, and the
// binary level file the game reads (80 levels of 100 raw bytes).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

enum { SRC_LEVEL_COUNT = 80 };

struct src_level {
    int number;           // from its "level N" line
    std::string comment;  // the rest of that line
    std::string where;    // "file:line" of that line, for messages
    int8_t grid[100];     // row-major codes
};

// Symbol of a cell code and back; -1 / '?' when there is none.
int src_code_of(char symbol);
char src_symbol_of(int code);

// Parses one source text; on failure err holds "name:line: what".
bool src_parse(const std::string &text, const std::string &name, std::vector<src_level> &out, std::string &err);
// The whole of a text file, as stored.
bool src_read_file(const std::string &path, std::string &text, std::string &err);
// Reads files, or every *.lvl file of a folder in name order; levels must be
// numbered one after another.
bool src_load(const std::vector<std::string> &paths, std::vector<src_level> &out, std::string &err);
// One start, one goal, every teleport once and with its partner (the game's
// own check of a board, lc_check_board).
bool src_check(const src_level &lv, std::string &err);

// The level file: level L at byte 100*L, row y at 10*y, column x at x.
std::string src_encode(const std::vector<src_level> &levels);
bool src_compile(const std::vector<src_level> &levels, const std::string &out_path, std::string &err);
std::string src_format(const src_level &lv);
// Writes a whole file through a temporary beside it.
bool src_write_file(const std::string &out_path, const std::string &bytes, std::string &err);
// The names the game shows: "group N Name" (N its first level, Name from the
// source file's name) and "level N Title" (its comment up to a colon), a line each.
std::string src_names(const std::vector<src_level> &levels);
// A level's title: its comment up to a colon, without the final full stop.
std::string src_title(const src_level &lv);
