#include "render/sprite.h"

// Placeholder until the renderer lands.
sprite::~sprite() {}
int sprite::Load(const char *, const char *, bool) { return -1; }
void sprite::Blit() {}
void sprite::ChooseBlit(int) {}
void sprite::BlitPart(int, int, int, int) {}
void sprite::Alpha(int) {}
