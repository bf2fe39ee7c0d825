/*
 * Posts a notice line, keeps only the newest three, and restarts its countdown.
 */
#include "core/notice.h"

notice_state notice;

void notice_show(const char *text, int frames)
{
    notice.lines.push_back(text);
    if (notice.lines.size() > 3)
        notice.lines.erase(notice.lines.begin());
    notice.frames_left = frames;
}
