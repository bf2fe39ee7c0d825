#include "game/level_line.h"

#include "core/settings.h"
#include "core/state.h"
#include "game/board.h"
#include "game/levels.h"
#include "game/rules.h"
#include "render/font.h"
#include "render/video.h"

// What the line calls a level: "Level" and its number, or a custom level's
// "Custom" "level"; then its title or name. The portrait's narrow side has room
// for a short word only.
struct level_label {
    std::string word, number, title, short_word;
    std::string line() const
    {
        std::string text = word + " " + number;
        return title.empty() ? text : text + ": " + title;
    }
};

static level_label label_of(int n) { return {"Level", std::to_string(n), level_title(n), "Level"}; }

static std::vector<level_line_item> items_for(const level_label &l, int left)
{
    int s = settings.scale, w = screen_width(), h = screen_height();
    std::string moves = std::to_string(left);
    if (h == 600) {
        // Above the board, in the panel's margin: the level left, the moves right.
        // The level gets what the moves leave of the board's width.
        std::string count = "Moves left: " + moves;
        int room = 240 * s - verdana10.TextWidth(count.c_str()) - 12 * s;
        return {{&verdana10, level_line_fit(verdana10, l.line(), room), offset_x, 10 * s, 0},
            {&verdana10, count, offset_x + 240 * s, 10 * s, 2}};
    }
    if (h == 240 * s && w == 320 * s) {
        // The top of the strip right of the board, above its buttons and picture.
        int x = 246 * s;
        std::string heading = l.word + " " + l.number;
        if (verdana10.TextWidth(heading.c_str()) > 72 * s)
            heading = l.word;  // "Custom", its name below
        return {{&verdana10, level_line_fit(verdana10, heading, 72 * s), x, 4 * s, 0},
            {&verdana7, level_line_fit(verdana7, l.title, 72 * s), x, 20 * s, 0},
            {&verdana7, "Moves left", x, 40 * s, 0}, {&verdana10, moves, x, 52 * s, 0}};
    }
    if (h == 320 * s) {
        // The panel's narrow sides left and right of the pad, between its button rows.
        // The number in the big font; a word that is too wide for it in the small one.
        font *value = verdana10.TextWidth(l.number.c_str()) <= 26 * s ? &verdana10 : &verdana7;
        return {{&verdana7, l.short_word, 2 * s, 260 * s, 0}, {value, l.number, 2 * s, 272 * s, 0},
            {&verdana10, moves, w - 2 * s, 260 * s, 2}, {&verdana7, "left", w - 2 * s, 276 * s, 2}};
    }
    return {};
}

std::vector<level_line_item> level_line_items(int n, int left) { return items_for(label_of(n), left); }

std::vector<level_line_item> level_line_items_custom(const std::string &name, int left)
{
    return items_for({"Custom", "level", name, "Own"}, left);
}

std::string level_line_text(int n) { return label_of(n).line(); }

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
    std::vector<level_line_item> items =
        level_is_custom() ? level_line_items_custom(level_custom().name, left) : level_line_items(settings.level, left);
    for (level_line_item &i : items) {
        i.f->variant = 0;
        i.f->Alpha(255);
        i.f->x = (float)i.x;
        i.f->y = (float)i.y;
        i.f->Print(i.text.c_str(), i.mode, i.mode == 2 ? 1 : 0, i.mode == 2 ? i.x : 0);
    }
}
