// What a player keeps of every level: reached, solved, and the best solve
// (fewest hints, fewest undos, shortest time), in progress.tll beside cont.tll.
// A new game keeps them: they are the player's, not the run's.
//
// progress.tll is text:
//   trellune progress 1
//   <level> <solved 0/1> <hints> <undos> <seconds> <level check>
// one line per level reached, level 1 first. hints, undos and seconds are the
// fewest of any solve, -1 when not known (unsolved, or solved before records
// were kept); the check is the level's cells hashed (8 hex digits), so a record
// of a level whose cells have changed since is dropped, not misread.
#pragma once
#include <cstdint>
#include <string>

#include "game/levels.h"

struct save_file;  // core/save_file.h

struct level_record {
    bool reached, solved;
    int hints, undos, seconds;  // best of the solves; -1 unknown
};
// records[n] is level n (1..80); records[0] is unused.
extern level_record records[LEVEL_COUNT + 1];

// The attempt at the level in play, from its start (a restart goes on counting):
// hints asked for and milliseconds of play; its undos are move_history.undos.
struct attempt_state {
    int hints;
    int play_ms;
};
extern attempt_state attempt;

// The hash that ties a record to the cells of a level of level_store.
uint32_t records_level_check(int n);

// Reads the records from text; damaged lines and records of changed levels are
// dropped, each with a line in `complaints`. False when the text is no
// progress file at all (no version line, or a later version).
bool records_parse(const std::string &text, level_record out[LEVEL_COUNT + 1], std::string &complaints);
std::string records_format(const level_record in[LEVEL_COUNT + 1]);

// At start-up, after cont_load: progress.tll, or without it the records an
// older save implies (every level below cont.tll's is solved). The file is
// read and written as core/save_file.h tells (a later version's is kept,
// progress-2.tll used instead).
void records_load();
// Writes the records joined with those another copy of the game saved since
// (the better of each level's two). False, with a notice saying why, when
// nothing was written.
bool records_save();
// The file and how its last save went (see save_file_note).
const save_file &records_file();

// A level was won with these counts: kept when better, saved.
void records_level_won(int n, int hints, int undos, int seconds);
// The highest level reached, and whether level n may be chosen: any level up
// to the highest reached, and the first one not solved yet.
int records_furthest();
bool records_reachable(int n);
