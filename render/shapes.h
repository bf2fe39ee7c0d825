// Small shapes blended onto a surface: boxes, frames and discs, for marks and
// signs drawn over the game's pictures. Corners and centres in pixels; a is
// the opacity (255 opaque). Everything is clipped to the surface's clip rectangle.
#pragma once
#include <SDL/SDL.h>

struct shape_colour {
    Uint8 r, g, b, a;
};

// A rectangle on the screen: x0, y0 inside, x1, y1 just past it.
struct shape_rect {
    int x0, y0, x1, y1;
    bool meets(const shape_rect &o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
    bool inside(int w, int h) const { return x0 >= 0 && y0 >= 0 && x1 <= w && y1 <= h; }
};

void shape_box(SDL_Surface *s, int x0, int y0, int x1, int y1, shape_colour c);    // filled, corners inclusive
void shape_frame(SDL_Surface *s, int x0, int y0, int x1, int y1, shape_colour c);  // one-pixel outline
void shape_disc(SDL_Surface *s, int cx, int cy, int r, shape_colour c);            // filled circle
void shape_ring(SDL_Surface *s, int cx, int cy, int r, shape_colour c);            // smooth one-pixel circle
