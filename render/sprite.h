// A picture in the display's format, drawn whole, by frame or in part.
#pragma once
#include <SDL/SDL.h>

class sprite {
public:
    float x = 0, y = 0;  // screen position of the top-left corner
    float frame_w = 0, frame_h = 0;
    int image_w = 0, image_h = 0;
    SDL_Surface *surface = nullptr;

    sprite() = default;
    ~sprite();
    sprite(const sprite &) = delete;
    sprite &operator=(const sprite &) = delete;

    int Load(const char *folder, const char *name, bool colour_key);
    void Blit();
    void ChooseBlit(int number);
    void BlitPart(int x, int y, int x1, int y1);
    void Alpha(int value);
};

// A copy of image in the display's format, as SDL_DisplayFormat makes it.
SDL_Surface *display_copy(SDL_Surface *image);
