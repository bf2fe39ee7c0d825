// Pictures through the sprite loader: the bytes as a JPEG and as a BMP entry of
// the graphics pack, the way the game loads intro.jpg and ja.bmp.
#include <cstring>

#include "core/pack.h"
#include "fuzz_support.h"
#include "render/sprite.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz_headless();
    fuzz_write("gfx.pak", data, size);
    // One entry: every name reads it.
    gfx_pack.pak_path = fuzz_media() + "gfx.pak";
    gfx_pack.count = 1;
    strcpy(gfx_pack.names[0], "intro.jpg");
    gfx_pack.offsets[0] = 0;
    gfx_pack.sizes[0] = (int)size;

    for (bool key : {false, true})
        for (const char *name : {"intro.jpg", "ja.bmp"}) {
            sprite s;
            if (s.Load(media_path.c_str(), name, key) == 0) {
                FUZZ_CHECK(s.surface && s.image_w == s.surface->w && s.image_h == s.surface->h);
                s.Blit();
                s.frame_w = s.frame_h = 1;
                s.ChooseBlit(3);
            }
        }
    return 0;
}
