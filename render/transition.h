// A screen transition from start to finish: the new picture captured, the
// shared fader set and started, and the input record fresh for what comes in.
#pragma once
#include <functional>
#include <optional>

struct transition_spec {
    transition_spec(std::function<void()> draw, int effect, int frames)
        : draw_new(std::move(draw))
        , type(effect)
        , duration(frames)
    {
    }

    std::function<void()> draw_new;  // the picture the effect turns into
    int type;                        // fade::type
    int duration;                    // frames
    // Left unset, these keep what the last transition gave the fader.
    std::optional<int> direction, distance_a, distance_b, zoom_alpha;
    std::optional<double> zoom_x0, zoom_y0;
    // Drawing the new picture may read keys and leave the screen at once (a
    // menu entry chosen): the screen it opened keeps its own transition. Null:
    // the effect always starts.
    std::function<bool()> still_here;
    bool fresh_input = false;  // what was pressed before the new screen is forgotten
};

void start_transition(const transition_spec &t);
