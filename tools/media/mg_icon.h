// The program's icon for desktop menus: the token resting on a row of tiles
// under the moonlit sky of the first board.
#pragma once
#include <cairo.h>
#include <string>

// The hicolor theme sizes we ship, in pixels.
extern const int MG_ICON_SIZES[8];

// The window's icon in the game's pictures (icon.bmp), in pixels.
const int MG_WINDOW_ICON = 32;

// The icon filling pixels square (drawn in base units of 48 to the side).
void mg_paint_icon(cairo_t *cr, int pixels);
// Writes DIR/hicolor/NxN/apps/trellune.png for every size. False on failure.
bool mg_write_icons(const std::string &dir);
