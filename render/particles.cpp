/*
 * An emitter keeps its particles in a singly linked list, newest first, and owns them: clear and
 * the destructor delete every node. Each call to update is one frame. It empties the list once
 * emission has ended and one life has passed, fires the burst at start_frame, and adds continuous
 * emission by rate. It then moves and ages every particle and unlinks the dead. draw then places a
 * sprite at each particle with its alpha and picture frame.
 */
#include "render/particles.h"

#include <cmath>
#include <cstdlib>

#include "render/sprite.h"

void emitter::set_defaults()
{
    emit_accum = 0;
    age = 0;
    since_emit = 0;
    start_frame = 0;
    end_frame = 10;
    angle_steps = 0;
    angle = 0;
    angle_spread = 0;
    life = 10;
    fade_frames = 0;
    gravity_x = gravity_y = 0;
    speed = 0;
    alpha = 1023;
    burst_count = 10;
    rate = 0;
    interval = 0;
    frames = 0;
    life_spread = 0;
    speed_spread = 0;
    alpha_spread = 0;
    rate_spread = 0;
    random_frame = false;
    x = y = 0;
    x_spread = y_spread = 0;
}

void emitter::emit_burst()
{
    for (int i = 0; i < burst_count; i++)
        emit_one();
}

void emitter::emit_one()
{
    particle *p = new particle();

    // An area of no width still emits at its corner.
    int xs = x_spread < 1 ? 1 : x_spread, ys = y_spread < 1 ? 1 : y_spread;
    // The corner lands in [x, x + xs - 1]. With x_spread 0 it is always x.
    p->x = (float)(rand() % xs + x);
    p->y = (float)(rand() % ys + y);

    if (speed_spread != 0.0f)
        p->speed = ((float)(rand() % 10000) * 0.0001f * speed_spread) - 0.5f + speed;
    else
        p->speed = speed;

    p->alpha = alpha_spread != 0 ? rand() % alpha_spread - alpha_spread / 2 + alpha : alpha;

    int degrees;
    if (angle_steps != 0)
        degrees = angle + (rand() % angle_steps + 1) * (angle_spread / angle_steps) - angle_spread / 2;
    else if (angle_spread != 0)
        degrees = rand() % angle_spread + angle - angle_spread / 2;
    else
        degrees = angle;
    float rad = (float)degrees * 0.017453292f;
    // x takes the sine and y the cosine, so 0 degrees gives (0, 1), which points down the screen.
    p->dir_x = (float)sin((double)rad);
    p->dir_y = (float)cos((double)rad);

    p->life = life_spread != 0 ? rand() % life_spread + life - life_spread / 2 : life;
    // This is integer division: alpha 1023 over 10 fade frames loses 102 a frame.
    p->fade_step = fade_frames != 0 ? (float)(p->alpha / fade_frames) : 0.0f;

    if (frames > 0)
        p->frame = random_frame ? (float)(rand() % frames) : (float)(life / frames);

    p->next = particles;
    particles = p;
}

void emitter::update()
{
    if (end_frame != -1 && age >= end_frame + life)
        clear();
    if (age == start_frame)
        emit_burst();
    if (age >= start_frame && (age < end_frame || end_frame == -1)) {
        emit_accum = (float)(rand() % 10000) * rate_spread * 0.0001f + rate + emit_accum;
        // While interval holds emission back, the owed particles keep adding up.
        if (emit_accum >= 1.0f && interval <= since_emit) {
            // Whole particles only; the fraction left over is dropped.
            for (int n = 0; (float)n <= emit_accum - 1.0f; n++)
                emit_one();
            // emit_accum 2.7 emits n = 0 and 1, two particles, and the 0.7 is dropped.
            emit_accum = 0;
            since_emit = 0;
        }
    }
    move_particles();
    remove_dead();
    age++;
    since_emit++;
}

void emitter::move_particles()
{
    for (particle *p = particles; p; p = p->next) {
        p->dir_x += gravity_x;
        p->dir_y += gravity_y;
        p->x = p->dir_x * p->speed + p->x;
        p->y = p->dir_y * p->speed + p->y;
        p->life -= 1;
        // Fading starts once the frames left drop below fade_frames.
        if (fade_frames > p->life)
            p->alpha -= (int)p->fade_step;
    }
}

void emitter::remove_dead()
{
    // Walking the link rather than the node unlinks the head and inner nodes alike.
    particle **link = &particles;
    while (*link) {
        particle *p = *link;
        if (p->life < 0) {
            *link = p->next;
            delete p;
        } else {
            link = &p->next;
        }
    }
}

void emitter::clear()
{
    while (particles) {
        particle *p = particles;
        particles = p->next;
        delete p;
    }
}

void emitter::draw(sprite &picture)
{
    // Without alpha_spread and fading, every particle shares one alpha, set once before the loop.
    if (alpha_spread == 0)
        picture.Alpha(alpha / 4);
    for (particle *p = particles; p; p = p->next) {
        picture.x = p->x;
        picture.y = p->y;
        if (alpha_spread != 0 || p->fade_step != 0.0f)
            picture.Alpha(p->alpha / 4);
        int number = 0;
        if (frames > 0) {
            if (random_frame)
                number = (int)p->frame;
            else if (p->frame != 0.0f)  // a life shorter than the picture shows frame 0
                number = (int)((float)p->life / p->frame);
        }
        picture.ChooseBlit(number);
    }
}
