// The names of the screens and of the phases within them. Saves and tests
// spell them out, so the words never change; code uses these names instead,
// where a misspelt one does not compile.
#pragma once

constexpr const char SCREEN_INTRO[] = "intro";          // the title and the main menu
constexpr const char SCREEN_HOWTOPLAY[] = "howtoplay";  // the three pages of rules
constexpr const char SCREEN_OPTIONS[] = "options";      // volumes and switches
constexpr const char SCREEN_CONTROLS[] = "controls";    // a key for each action
constexpr const char SCREEN_CREDITS[] = "credits";      // who made the game
constexpr const char SCREEN_LEVELS[] = "levels";        // the 80 levels to choose from
constexpr const char SCREEN_CUSTOM[] = "custom";        // the player's own and received levels
constexpr const char SCREEN_EDITOR[] = "editor";        // the level editor
constexpr const char SCREEN_GAME[] = "gra";             // a level in play
constexpr const char SCREEN_PAUSE[] = "pause";          // the pause over a frozen board
constexpr const char SCREEN_BAD[] = "bad";              // the level can no longer be solved
constexpr const char SCREEN_GAME_END[] = "koniecgry";   // the closing pictures after level 80

// The steps of a screen, in the order the screen goes through them.
constexpr const char PHASE_1[] = "faza1";
constexpr const char PHASE_2[] = "faza2";
constexpr const char PHASE_3[] = "faza3";
constexpr const char PHASE_4[] = "faza4";
constexpr const char PHASE_5[] = "faza5";
constexpr const char PHASE_6[] = "faza6";
constexpr const char PHASE_7[] = "faza7";
constexpr const char PHASE_8[] = "faza8";
constexpr const char PHASE_9[] = "faza9";
constexpr const char PHASE_10[] = "faza10";

// The main menu's question before a new game: coming in, then standing.
constexpr const char PHASE_ASK_NEW_GAME_IN[] = "areyou_faza1";
constexpr const char PHASE_ASK_NEW_GAME[] = "areyou_faza2";
// The questions over play.
constexpr const char PHASE_ASK_RESTART[] = "pytanie_are_you_sure_restart";
constexpr const char PHASE_ASK_QUIT[] = "pytanie_are_you_sure_quit";
