// A short message for the player over the picture for a few seconds: a save
// that failed or cannot be read. Any layer may post one; render/notice draws it.
#pragma once
#include <string>
#include <vector>

struct notice_state {
    std::vector<std::string> lines;  // newest last; the oldest go beyond three
    int frames_left;                 // flips it stays for; counted only while it can be drawn
};
extern notice_state notice;

void notice_show(const char *text, int frames);
