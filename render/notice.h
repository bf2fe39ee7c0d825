// A short message over the picture for a few seconds: a save that failed or cannot
// be read. It is drawn at each flip and taken off again right after, so no screen's
// picture, back buffer or transition ever holds it, and it takes no input.
#pragma once
#include <string>
#include <vector>

struct notice_state {
    std::vector<std::string> lines;  // newest last; the oldest go beyond three
    int frames_left;                 // flips it stays for; counted only while it can be drawn
};
extern notice_state notice;

void notice_show(const char *text, int frames);
// screen_flip's two halves: draw over the display, then put back what it covered
// (on the page at the next turn's start: see host_flip_shows_at_once).
void notice_draw();
void notice_remove();
