// Trellune: a grid puzzle. All the game lives in trellune_core; this only runs it.
#include <SDL/SDL.h>

#include "shell/app.h"

int main(int argc, char *argv[])
{
    app_startup(argc > 0 ? argv[0] : "");
    while (running)
        app_turn();
    app_shutdown();
    return 0;
}
