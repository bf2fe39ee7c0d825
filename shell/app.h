// Start-up, the main loop and shutdown. The shared state is core/state.h.
#pragma once

#include "audio/volumes.h"
#include "core/pacer.h"
#include "core/state.h"

struct file_places;
// fullscreen: this run's mode from the command line, -1 for the one in opt.tll.
void app_startup(const file_places &places, int fullscreen);
void app_turn();  // one turn of the main loop
void app_shutdown();
