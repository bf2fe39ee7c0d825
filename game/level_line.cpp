#include "game/level_line.h"

#include "game/levels.h"
#include "game/rules.h"
#include "render/font.h"
#include "render/video.h"
#include "shell/app.h"
#include "shell/settings.h"

std::vector<level_line_item> level_line_items(int n, int left)
{
    int s = settings.scale, w = screen_width(), h = screen_height();
    std::string number = std::to_string(n), moves = std::to_string(left);
    if (h == 600) {
        // Above the board, in the panel's margin: the level left, the moves right.
        // The level gets what the moves leave of the board's width.
        std::string count = "Moves left: " + moves;
        int room = 240 * s - verdana10.TextWidth(count.c_str()) - 12 * s;
        return {{&verdana10, level_line_fit(verdana10, level_line_text(n), room), offset_x, 10 * s, 0},
            {&verdana10, count, offset_x + 240 * s, 10 * s, 2}};
    }
    if (h == 240 * s && w == 320 * s) {
        // The top of the strip right of the board, above its buttons and picture.
        int x = 246 * s;
        return {{&verdana10, "Level " + number, x, 4 * s, 0},
            {&verdana7, level_line_fit(verdana7, level_title(n), 72 * s), x, 20 * s, 0},
            {&verdana7, "Moves left", x, 40 * s, 0}, {&verdana10, moves, x, 52 * s, 0}};
    }
    if (h == 320 * s) {
        // The panel's narrow sides left and right of the pad, between its button rows.
        return {{&verdana7, "Level", 2 * s, 260 * s, 0}, {&verdana10, number, 2 * s, 272 * s, 0},
            {&verdana10, moves, w - 2 * s, 260 * s, 2}, {&verdana7, "left", w - 2 * s, 276 * s, 2}};
    }
    return {};
}

std::string level_line_text(int n)
{
    std::string text = "Level " + std::to_string(n);
    const std::string &title = level_title(n);
    return title.empty() ? text : text + ": " + title;
}

std::string level_line_fit(font &f, const std::string &text, int width)
{
    if (f.TextWidth(text.c_str()) <= width)
        return text;
    std::string cut = text;
    while (!cut.empty() && f.TextWidth((cut + "...").c_str()) > width)
        cut.pop_back();
    while (!cut.empty() && cut.back() == ' ')
        cut.pop_back();
    return cut + "...";
}

void level_line_draw()
{
    rl_board b;
    int left = rules_position(b) ? rl_moves_left(b) : 0;
    for (level_line_item &i : level_line_items(settings.level, left)) {
        i.f->variant = 0;
        i.f->Alpha(255);
        i.f->x = (float)i.x;
        i.f->y = (float)i.y;
        i.f->Print(i.text.c_str(), i.mode, i.mode == 2 ? 1 : 0, i.mode == 2 ? i.x : 0);
    }
}
