#include "render/notice.h"

#include <SDL/SDL.h>

#include "render/font.h"
#include "render/video.h"

static SDL_Surface *covered;  // the display under the notice while it is shown
static SDL_Rect covered_at;

static Uint32 colour(int r, int g, int b) { return SDL_MapRGB(screen->format, (Uint8)r, (Uint8)g, (Uint8)b); }

void notice_draw()
{
    font &f = verdana7;
    if (notice.lines.empty() || !screen || !f.surface || f.glyph_count == 0)
        return;
    if (notice.frames_left-- <= 0) {
        notice.lines.clear();
        return;
    }

    // The font is the screens' own: its pen and last-text box are theirs to keep.
    notice_remove();  // a second flip in one turn of the page: drawn once
    float x = f.x, y = f.y, saved_x = f.saved_x, saved_y = f.saved_y, text_w = f.text_w, text_h = f.text_h;
    int variant = f.variant;

    int pad = f.row_height / 4 + 1, w = 0;
    for (const std::string &line : notice.lines) {
        int lw = f.TextWidth(line.c_str());
        w = lw > w ? lw : w;
    }
    // A thin box at the top, centred: the menus and the board stay in sight and play on.
    SDL_Rect box;
    box.w = (Uint16)(w + 2 * pad);
    box.h = (Uint16)((int)notice.lines.size() * f.row_height + 2 * pad);
    box.x = (Sint16)((screen->w - box.w) / 2);
    box.y = 0;

    const SDL_PixelFormat *pf = screen->format;
    covered = SDL_CreateRGBSurface(SDL_SWSURFACE, box.w, box.h, pf->BitsPerPixel, pf->Rmask, pf->Gmask, pf->Bmask, 0);
    covered_at = box;
    if (covered) {
        SDL_Rect from = box;
        SDL_BlitSurface(screen, &from, covered, nullptr);
    }

    // The menu panel's colours, its border as thick as the scale, the text highlighted.
    int border = f.row_height / 11 > 1 ? f.row_height / 11 : 1;
    SDL_FillRect(screen, &box, colour(93, 97, 132));
    SDL_Rect inner = {
        (Sint16)(box.x + border), (Sint16)(box.y + border), (Uint16)(box.w - 2 * border), (Uint16)(box.h - 2 * border)};
    SDL_FillRect(screen, &inner, colour(20, 24, 62));
    f.variant = 1;
    f.y = (float)(box.y + pad);
    for (const std::string &line : notice.lines) {
        f.Print(line.c_str(), 1, 0, 0);
        f.y += (float)f.row_height;
    }

    f.x = x;
    f.y = y;
    f.saved_x = saved_x;
    f.saved_y = saved_y;
    f.text_w = text_w;
    f.text_h = text_h;
    f.variant = variant;
}

void notice_remove()
{
    if (!covered)
        return;
    SDL_Rect to = covered_at;
    SDL_BlitSurface(covered, nullptr, screen, &to);
    SDL_FreeSurface(covered);
    covered = nullptr;
}
