// A contact sheet of one layout's art: every picture, frame and font, and
// mock-ups of the screens as the game composes them. For review only.
#pragma once
#include "mg_media.h"

bool mg_contact_sheet(const mg_media &m, const mg_layout &L, const std::string &png_path);
