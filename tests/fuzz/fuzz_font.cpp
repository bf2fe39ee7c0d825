// Font metrics: any bytes as the metrics file of a font with a 2048x1024 glyph
// picture, then every character laid out in every mode.
#include "fuzz_support.h"
#include "render/font.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_headless();
    fuzz_write("font.txt", data, size);
    static font f;
    if (!f.surface) {
        f.surface = SDL_CreateRGBSurface(SDL_SWSURFACE, 2048, 1024, 16, 0, 0, 0, 0);
        f.image_w = f.surface->w;
        f.image_h = f.surface->h;
        f.frame_w = (float)f.image_w;
        f.frame_h = (float)f.image_h;
    }
    f.LoadMetrics(media_path.c_str(), "font.txt", 5, 19);
    FUZZ_CHECK(f.glyph_count >= 0 && f.glyph_count <= 255);

    char text[128];
    for (int c = 1; c < 128; c++)
        text[c - 1] = (char)c;
    text[127] = 0;
    for (int variant : {0, 1}) {
        f.variant = variant;
        for (int mode = 0; mode < 4; mode++) {
            f.x = 3;
            f.y = 5;
            f.Print(text, mode, 0, 0);
            f.Print(text, mode, 20, 200);
            FUZZ_CHECK(!f.IsInside(-1000000, -1000000));
            f.PrintWrapped(text, 12, mode, 30, 180);
        }
    }
    FUZZ_CHECK(f.TextWidth(text) >= 0);
    return 0;
}
