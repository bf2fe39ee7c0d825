// One complete media folder for a layout: the picture pack, the music and
// sound pack, the font metrics and config.tll.
#pragma once
#include "mg_font.h"
#include "mg_layout.h"
#include "mg_pack.h"

#include <memory>
#include <string>
#include <vector>

// A picture as drawn, kept for the contact sheet.
struct mg_preview {
    std::string name;
    std::shared_ptr<mg_canvas> art;
    int frame_w = 0, frame_h = 0;  // 0: one picture, not a sheet
};

struct mg_media {
    std::vector<mg_file> gfx;    // into gfx.pak
    std::vector<mg_file> msx;    // into msx.pak
    std::vector<mg_file> loose;  // beside the packs
    std::vector<mg_preview> previews;
    std::vector<mg_font> fonts;  // verdana12, verdana10, verdana7, bravo80
    bool audio = false;          // false: msx is empty, the audio library was not built in
};

// Whether the music and sounds library was built in.
bool mg_audio_built_in();

// The music and sounds for msx.pak; throws std::runtime_error for a faulty
// score. Empty when the library was not built in.
std::vector<mg_file> mg_build_audio(const std::string &scores_dir);

// An empty scores_dir leaves the music and sounds out (msx stays empty).
// Throws std::runtime_error when the music or sounds cannot be made.
mg_media mg_build(const mg_layout &L, const std::string &scores_dir, bool previews);
// Writes gfx/msx packs and indexes and the loose files; leaves other files alone.
bool mg_write(const std::string &dir, const mg_media &m);
