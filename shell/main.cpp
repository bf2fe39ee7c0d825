// Trellune: a grid puzzle. All the game lives in trellune_core; this only runs it.
#include <SDL/SDL.h>

#include <cstdlib>

#include "core/paths.h"
#include "core/state.h"
#include "platform/host.h"
#include "screens/all_screens.h"
#include "shell/cmdline.h"

int main(int argc, char *argv[])
{
    command_line cl = parse_command_line(argc, argv);
    // /proc/self/exe finds the program's folder even when it was started through PATH; an empty
    // argv[0] stands in when argc is 0.
    file_places places = find_places(program_folder("/proc/self/exe", argc > 0 ? argv[0] : ""), cl.media,
        user_save_folder(getenv("XDG_DATA_HOME"), getenv("HOME")));
    // A status of 0 or more ends the run here, before the screens are registered or the host
    // starts.
    int status = command_line_answer(cl, places.media, places.saves, stdout, stderr, host_bad_code_ends_run());
    if (status >= 0)
        return status;

    // App start-up reads these two values to open the level or the code at once.
    startup_level = cl.level;
    startup_code = cl.play;
    screens_register_all();
    host_run(places, cl.fullscreen);
    return 0;
}
