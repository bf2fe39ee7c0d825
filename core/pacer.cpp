#include "core/pacer.h"

#include <cstdio>

pacer_state pacer;

static Uint32 sdl_now() { return SDL_GetTicks(); }
static void sdl_delay(Uint32 ms) { SDL_Delay(ms); }
tick_source pacer_clock = {sdl_now, sdl_delay};

void pacer_set_frame(int ms)
{
    pacer.frame_ms = ms;
    pacer.target_fps = (unsigned int)(int)(1000.0f / (float)ms);
    pacer.late_count = 0;
}

void pacer_start() { pacer.deadline = pacer_clock.now() + pacer.frame_ms; }

void pacer_wait()
{
    Uint32 now = pacer_clock.now();
    Uint32 frame = (Uint32)pacer.frame_ms;

    if (pacer.deadline > now) {
        pacer.late_count = 0;
        Uint32 wait = pacer.deadline - now;
        if (wait > frame) {
            // The clock jumped back or the deadline ran ahead: restart from now.
            wait = frame;
            pacer.deadline = now + frame;
        } else {
            pacer.deadline += frame;
        }
        pacer_clock.delay(wait);
        return;
    }

    pacer.deadline = now + frame;
    pacer.late_count++;
    if (pacer.late_count <= pacer.target_fps / 2)
        return;

    int lowered = (int)pacer.target_fps - 10;
    if (lowered < 15)
        lowered = 15;
    unsigned int before = pacer.target_fps;
    pacer_set_frame((int)(1000.0f / (float)lowered));
    // Told once, when the rate really drops: at its floor it can drop no further.
    if (pacer.target_fps != before)
        fprintf(stderr, "Frames keep coming late: running at %u frames per second\n", pacer.target_fps);
}
