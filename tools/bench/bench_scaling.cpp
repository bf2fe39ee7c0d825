#include "bench_scaling.h"

#include <SDL/SDL.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "bench_table.h"
#include "render/scaler.h"
#include "render/scaler_copy.h"
#include "render/video.h"

// Each row: the scale pass's time per frame; the same against one plain copy
// of the scaled size (memcpy); and the bytes each frame writes, relative to the
// scaled size: the scale pass plus the window update of the frame's rectangle.
void bench_scaling(int frames)
{
    printf("\nScaling the %dx%d frame (32-bit pixels; the window update is the display's own copy)\n", screen_width(),
        screen_height());
    printf("  %-28s %-10s %8s %8s %8s %8s %14s\n", "window, mode (CPU ms)", "scaled", "median", "p95", "memcpy",
        "copies", "bytes/scaled");
    SDL_Surface *frame =
        SDL_CreateRGBSurface(SDL_SWSURFACE, screen_width(), screen_height(), 32, 0xff0000, 0xff00, 0xff, 0);
    if (!frame)
        return;
    SDL_BlitSurface(screen, nullptr, frame, nullptr);  // real pictures, not a flat colour
    struct {
        int w, h;
    } sizes[] = {{1920, 1080}, {3840, 2160}};
    for (auto &size : sizes)
        for (int smooth : {0, 1}) {
            scaler_view v = scaler_fit(frame->w, frame->h, size.w, size.h, smooth);
            std::vector<Uint32> window((size_t)size.w * size.h);
            std::vector<Uint32> plain((size_t)v.out_w * v.out_h);
            samples scale, copy;
            size_t written = 0;
            for (int i = 0; i < frames; i++) {
                scale.time([&] { written = scaler_copy(v, frame->pixels, frame->pitch, window.data(), size.w * 4); });
                copy.time([&] { memcpy(plain.data(), window.data(), plain.size() * 4); });
            }
            double scaled_bytes = (double)v.out_w * v.out_h * 4;
            double update_bytes = scaled_bytes;  // SDL_UpdateRect of the frame's rectangle
            // CPU time: on a busy machine the wall clock counts other programs' turns.
            double med = percentile(scale.cpu, 0.5), ref = percentile(copy.cpu, 0.5);
            char name[64], out[32];
            snprintf(name, sizeof name, "%dx%d, %s", size.w, size.h, v.whole ? "whole" : "smooth");
            if (smooth && v.whole)
                snprintf(name, sizeof name, "%dx%d, smooth (exact %dx)", size.w, size.h, v.whole);
            else if (v.whole)
                snprintf(name, sizeof name, "%dx%d, whole %dx", size.w, size.h, v.whole);
            else if (!smooth)
                snprintf(name, sizeof name, "%dx%d, whole: 1x fills", size.w, size.h);
            snprintf(out, sizeof out, "%dx%d", v.out_w, v.out_h);
            printf("  %-28s %-10s %8.3f %8.3f %8.3f %8.2f %7.2f + %.2f\n", name, out, med, percentile(scale.cpu, 0.95),
                ref, ref > 0 ? med / ref : 0.0, (double)written / scaled_bytes, update_bytes / scaled_bytes);
        }
    SDL_FreeSurface(frame);
}
