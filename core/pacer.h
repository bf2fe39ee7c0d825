// The frame pacer and the clock and window state it reads: tests swap in their own.
#pragma once
#include <SDL/SDL.h>

#include "platform/host.h"  // app_state, which the loop asks too

// Frame pacer: 20 frames per second, lowered to 15 when frames keep coming late.
struct pacer_state {
    unsigned int target_fps;
    int frame_ms;
    Uint32 deadline;
    unsigned int late_count;
};
extern pacer_state pacer;

// Where the pacer reads time and sleeps; tests swap in a clock they drive.
struct tick_source {
    Uint32 (*now)();
    void (*delay)(Uint32 ms);
};
extern tick_source pacer_clock;

void pacer_set_frame(int ms);
void pacer_start();
void pacer_wait();
