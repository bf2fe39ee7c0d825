#include "screens/intro.h"

#include "shell/app.h"

// Placeholder until the menus land: the intro screen is named, nothing is drawn.
void enter_intro()
{
    screen_name = "intro";
    phase_name = "faza1";
}
void update_intro() {}
