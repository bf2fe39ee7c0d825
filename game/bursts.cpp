/*
 * Keeps a fixed pool of spark emitters: burst_spawn takes a free slot, bursts_update_draw steps
 * and draws the busy ones each frame, and bursts_tick counts their timers down, freeing a slot two
 * seconds later.
 */
#include "game/bursts.h"

#include "assets/catalogue.h"
#include "core/settings.h"
#include "core/state.h"

emitter bursts[BURST_SLOTS];
int burst_timer[BURST_SLOTS];

void burst_spawn(int dx, int dy)
{
    if (reduced_motion())
        return;
    int i = 0;
    // The first free slot is the first with a zero timer; with every slot busy, no burst is made.
    while (i < BURST_SLOTS && burst_timer[i] != 0)
        i++;
    if (i == BURST_SLOTS)
        return;

    int f = fps, c = 24 * settings.scale;
    emitter &e = bursts[i];
    // Sparks of the slot's last burst, if any, are left to fly on.
    e.set_defaults();
    e.end_frame = f;
    e.burst_count = 15;
    // At fps 20 this is 0.75 a frame over the 20-frame end_frame: 15 in all, as burst_count.
    e.rate = 1.0f / (float)f * 15.0f;
    e.angle = 0;
    e.angle_spread = 360;
    e.speed = 1.0f / (float)f * 10.0f;
    e.life = f;
    e.life_spread = (int)((float)f * 0.5f);
    e.fade_frames = (int)((float)f * 0.33333334f);
    e.alpha = 250;
    e.alpha_spread = 500;
    e.frames = 6;
    e.random_frame = true;
    e.x = offset_x + dx;
    e.y = offset_y + dy;
    e.x_spread = c;
    e.y_spread = c;
    // One second of sparks, one more for them to fly out and fade.
    burst_timer[i] = 2 * f;
}

void bursts_reset()
{
    for (int i = 0; i < BURST_SLOTS; i++) {
        // Clears sparks as well as timers, unlike a spawn, which lets a slot's old sparks fly on.
        burst_timer[i] = 0;
        bursts[i].clear();
    }
}

void bursts_update_draw()
{
    for (int i = 0; i < BURST_SLOTS; i++)
        if (burst_timer[i] > 0) {
            bursts[i].update();
            bursts[i].draw(particle_picture);
        }
}

void bursts_tick()
{
    for (int i = 0; i < BURST_SLOTS; i++)
        if (burst_timer[i] > 0)
            burst_timer[i]--;
}
