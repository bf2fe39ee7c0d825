// Screen layouts the media are made for: device kind, scale and screen size,
// as config.tll states them.
#pragma once
#include <string>

struct mg_layout {
    std::string name;
    int kind = 4, s = 2, w = 800, h = 600;

    bool tall600() const { return h == 600; }
    bool landscape() const { return w == 320 && h == 240; }
    bool portrait() const { return h == 320 * s; }
    bool square() const { return w == 240 * s && h == 240 * s; }
    // Where the second end-screen border strip stands.
    int end_strip_x() const;
    // Menu column of the intro, options and credits screens.
    int menu_x() const { return tall600() ? 80 * s : 40 * s; }
};

extern const mg_layout MG_LAYOUTS[5];  // desktop first: the default
bool mg_layout_named(const std::string &name, mg_layout *out);
