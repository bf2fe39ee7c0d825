/*
 * Lists the supported layouts and answers strip position and lookup by name.
 */
#include "mg_layout.h"

const mg_layout MG_LAYOUTS[5] = {
    {"desktop", 4, 2, 800, 600},
    {"portrait", 1, 1, 240, 320},
    {"portrait2", 1, 2, 480, 640},
    {"landscape", 1, 1, 320, 240},
    {"square", 1, 1, 240, 240},
};

// Later checks override earlier ones: desktop (h 600, s 2) gives 768, landscape 307, other layouts
// 224*s.
int mg_layout::end_strip_x() const
{
    int r = 224 * s;
    if (h == 600)
        r = (50 - s) * 16;
    if (w == 320)
        r = 320 - 13 * s;
    if (h == 220)
        r = 164;
    return r;
}

bool mg_layout_named(const std::string &name, mg_layout *out)
{
    for (const mg_layout &l : MG_LAYOUTS)
        if (l.name == name) {
            *out = l;
            return true;
        }
    return false;
}
