// The desktop program's life: the main loop runs until the game ends.
#include "platform/host.h"
#include "shell/app.h"

void host_run(const file_places &places, int fullscreen)
{
    app_startup(places, fullscreen);
    while (running)
        app_turn();
    app_shutdown();
}
