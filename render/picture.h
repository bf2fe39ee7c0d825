// Pictures as the game ships them, decoded by the type their name says: a JPEG
// for a .jpg name, an uncompressed BMP for a .bmp name, nothing else.
#pragma once
#include <SDL/SDL.h>

// Pictures of either side beyond this are refused: no display is that large.
enum { PICTURE_MAX_SIDE = 8192 };
// The largest side this layout draws (settings' screen size and scale): larger
// pictures are refused before they are decoded. PICTURE_MAX_SIDE without a layout.
int picture_side_limit();

// The picture `name` from the graphics pack, or the loose file folder + name
// when the pack is empty; null with the reason in SDL_GetError() when it is
// missing, of another type, damaged, or not 8, 24 or 32 bits deep.
SDL_Surface *picture_load(const char *folder, const char *name);
