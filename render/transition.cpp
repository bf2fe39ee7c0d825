/*
 * Captures the new picture first, then copies the spec's values into the shared fader and starts
 * it.
 */
#include "render/transition.h"

#include "core/input.h"
#include "render/fade.h"

void start_transition(const transition_spec &t)
{
    capture_transition(t.draw_new);
    // If drawing left for another screen, that screen's transition stands and this fader is not
    // touched.
    if (t.still_here && !t.still_here())
        return;
    fader.duration = t.duration;
    fader.type = t.type;
    if (t.direction)
        fader.direction = *t.direction;
    if (t.distance_a)
        fader.distance_a = *t.distance_a;
    if (t.distance_b)
        fader.distance_b = *t.distance_b;
    if (t.zoom_x0)
        fader.zoom_x0 = *t.zoom_x0;
    if (t.zoom_y0)
        fader.zoom_y0 = *t.zoom_y0;
    if (t.zoom_alpha)
        fader.zoom_alpha = *t.zoom_alpha;
    fader.start();
    if (t.fresh_input)
        input_reset(input);
}
