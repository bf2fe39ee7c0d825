// Trellune: a grid puzzle. All the game lives in trellune_core; this only runs it.
#include <SDL/SDL.h>

#include "platform/host.h"

int main(int argc, char *argv[])
{
    host_run(argc > 0 ? argv[0] : "");
    return 0;
}
