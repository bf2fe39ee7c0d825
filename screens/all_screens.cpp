/*
 * Fills the screen table once. Each screen name gets its enter and update functions, except the
 * editor and the game, which get only an update function. Options and level select also get an
 * extra hook each.
 */
#include "screens/all_screens.h"

#include "core/names.h"
#include "core/screen_table.h"
#include "game/game_screen.h"
#include "screens/controls.h"
#include "screens/custom_levels.h"
#include "screens/editor.h"
#include "screens/end_screens.h"
#include "screens/intro.h"
#include "screens/level_select.h"
#include "screens/options.h"
#include "screens/pages.h"
#include "screens/pause.h"

void screens_register_all()
{
    screen_register(SCREEN_INTRO, enter_intro, update_intro);
    screen_register(SCREEN_HOWTOPLAY, enter_howtoplay, update_howtoplay);
    screen_register(SCREEN_OPTIONS, enter_options, update_options);
    screen_register(SCREEN_CONTROLS, enter_controls, update_controls);
    screen_register(SCREEN_CREDITS, enter_credits, update_credits);
    screen_register(SCREEN_LEVELS, enter_level_select, update_level_select);
    screen_register(SCREEN_CUSTOM, enter_custom_levels, update_custom_levels);
    screen_register(SCREEN_EDITOR, nullptr, update_editor);  // opened on a level (enter_editor)
    screen_register(SCREEN_GAME, nullptr, game_update);      // entered by starting a level (game/board.h)
    screen_register(SCREEN_PAUSE, enter_pause, update_pause);
    screen_register(SCREEN_BAD, enter_bad, update_bad);
    screen_register(SCREEN_GAME_END, enter_koniecgry, update_koniecgry);

    // These extra hooks are registered separately from the enter and update pairs above: options
    // gets options_on_quit, and level select gets an entry function for after a win.
    screen_register_quit(SCREEN_OPTIONS, options_on_quit);
    screen_register_after_win(SCREEN_LEVELS, enter_level_select_after_win);
}
