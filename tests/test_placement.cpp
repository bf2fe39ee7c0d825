// What the game adds around the board on every layout (the dead-end warning
// and its undo advice, the frame round "Undo", Hint, Redo, the level line)
// stands in free space: on no cell, no button, no title art, inside the screen.
#include "game/buttons.h"
#include "game/hints.h"
#include "game/level_line.h"
#include "tests/game_media.h"

namespace {

std::string describe(const shape_rect &r) { return format("(%d,%d)-(%d,%d)", r.x0, r.y0, r.x1, r.y1); }

// The cells' rectangles: all 100, or only those the board in play fills.
std::vector<shape_rect> cell_boxes(bool filled_only)
{
    std::vector<shape_rect> cells;
    int c = cell_px();
    for (int col = 0; col < LEVEL_SIDE; col++)
        for (int row = 0; row < LEVEL_SIDE; row++) {
            int x = offset_x + c * col, y = offset_y + c * row;
            if (!filled_only || board[col][row] != CELL_EMPTY)
                cells.push_back({x, y, x + c, y + c});
        }
    return cells;
}

// The level line's texts as drawn.
std::vector<shape_rect> line_boxes()
{
    std::vector<shape_rect> boxes;
    for (level_line_item &i : level_line_items(settings.level, 57)) {
        int w = i.f->TextWidth(i.text.c_str()), x = i.mode == 2 ? i.x - w : i.x;
        boxes.push_back({x, i.y, x + w, i.y + i.f->row_height});
    }
    return boxes;
}

// Where a layout has no room beside the board for a line of text.
enum sky_use {
    NO_SKY,    // everything beside the board
    SKY_LINE,  // the warning's line over the sky (the board's rows free of cells)
    ALL_SKY,   // the warning, its moon and Hint over the sky, or the moon alone as a mark in a free cell
};

struct placement_case {
    test_layout layout;
    int kind;
    shape_rect title_art;  // base units; where the panel's art writes the game's name
    sky_use sky;
    std::vector<const char *> level;
    bool line_shown;  // room for the warning's line
};

TEST(Placement, TheAdditionsStayInFreeSpaceOnEveryLayout)
{
    const std::vector<const char *> row_level = {"S1111G"};
    // Cells along the top and bottom rows and down the middle: no sky for a line.
    const std::vector<const char *> full_level = {"S111111111", "....11....", "....11....", "....11....", "....11....",
        "....11....", "....11....", "....11....", "....11....", "111111111G"};
    const placement_case cases[] = {
        {PORTRAIT, 1, {0, 0, 0, 0}, SKY_LINE, row_level, true},
        {PORTRAIT, 4, {0, 0, 0, 0}, SKY_LINE, full_level, false},
        {PORTRAIT2, 1, {0, 0, 0, 0}, SKY_LINE, row_level, true},
        {LANDSCAPE, 1, {266, 134, 298, 226}, NO_SKY, full_level, true},
        {SQUARE, 1, {0, 0, 0, 0}, ALL_SKY, row_level, true},
        {SQUARE, 1, {0, 0, 0, 0}, ALL_SKY, full_level, false},
        {DESKTOP, 4, {300, 222, 400, 272}, NO_SKY, row_level, true},
    };
    for (const placement_case &c : cases) {
        SCOPED_TRACE(std::string(c.layout.name) + " kind " + std::to_string(c.kind) + " level of " +
            std::to_string(c.level.size()) + " rows");
        if (screen_width() != c.layout.w || screen_height() != c.layout.h)
            open_layout(c.layout);
        settings.device_kind = c.kind;
        settings.hints = 1;
        set_level(3, {});
        for (size_t row = 0; row < c.level.size(); row++)
            for (int col = 0; c.level[row][col]; col++)
                level_store[2][col][row] = c.level[row][col] == '.' ? CELL_EMPTY
                    : c.level[row][col] == 'S'                      ? CELL_START
                    : c.level[row][col] == 'G'                      ? CELL_GOAL
                                                                    : 1;
        play_level(3);
        int s = settings.scale;
        // The longest undo advice, with the frame round "Undo"; no cell marked.
        hint_state = HINT_LOST;
        dead_end = 1;
        hint_back = 12;
        hint_advice = 1;
        hint_frames = 3 * fps;
        hint_col = -1;
        frame();
        shot(format("placement-%s-%d-%zu", c.layout.name, c.kind, c.level.size()));
        std::vector<shape_rect> warning = hints_drawn();
        ASSERT_GE(warning.size(), 2u) << "the moon and the frame round Undo at least";
        shape_rect undo_frame = warning.back();  // drawn last, with the buttons
        warning.pop_back();
        EXPECT_EQ(warning.size(), c.line_shown ? 2u : 1u) << "the moon, and the line where it has room";

        // The level line, Hint and Redo are checked as additions too. The
        // square has no Hint button on a level that fills its free spots.
        std::vector<button_box> buttons = game_button_boxes();
        std::vector<button_box> added;
        for (const shape_rect &r : line_boxes())
            added.push_back({"level line", r});
        int hx, hy, hv;
        EXPECT_EQ(hint_button_place(hx, hy, hv), c.sky != ALL_SKY || c.line_shown);
        for (const button_box &b : buttons)
            if (b.name == std::string("Hint") || b.name == std::string("Redo"))
                added.push_back(b);
        size_t beside = added.size();
        for (const shape_rect &r : warning)
            added.push_back({"warning", r});
        shape_rect art = {c.title_art.x0 * s, c.title_art.y0 * s, c.title_art.x1 * s, c.title_art.y1 * s};

        for (size_t i = 0; i < added.size(); i++) {
            const shape_rect &a = added[i].r;
            SCOPED_TRACE(added[i].name + std::string(" ") + describe(a));
            EXPECT_TRUE(a.inside(screen_width(), screen_height())) << "off the screen";
            EXPECT_FALSE(a.meets(art)) << "over the title art";
            // The portrait's line over the sky, the moon in the panel.
            bool sky = c.sky == ALL_SKY || (c.sky == SKY_LINE && i > beside);
            for (const shape_rect &cell : cell_boxes(sky))
                EXPECT_FALSE(a.meets(cell)) << "over the cell at " << describe(cell);
            for (const button_box &b : buttons)
                EXPECT_TRUE(b.name == added[i].name || !a.meets(b.r)) << "over " << b.name << " at " << describe(b.r);
        }
        // The frame round "Undo": whole on the screen, on no other button, on
        // no cell where "Undo" itself stands off the board.
        SCOPED_TRACE("undo frame " + describe(undo_frame));
        EXPECT_TRUE(undo_frame.inside(screen_width(), screen_height())) << "off the screen";
        int around = 0;
        for (const button_box &b : buttons) {
            bool encloses = b.name == std::string("Undo");
            around += encloses && b.r.x0 > undo_frame.x0 && b.r.x1 < undo_frame.x1 && b.r.y0 > undo_frame.y0;
            EXPECT_TRUE(encloses || !undo_frame.meets(b.r)) << "over " << b.name << " at " << describe(b.r);
        }
        EXPECT_EQ(around, 1) << "round Undo alone";
        if (c.layout.h == 320 * s || c.layout.h == 600) {
            for (const shape_rect &cell : cell_boxes(false))
                EXPECT_FALSE(undo_frame.meets(cell)) << "over a cell";
        }

        // The additions keep apart from each other too.
        for (size_t i = 0; i < added.size(); i++)
            for (size_t j = i + 1; j < added.size(); j++)
                EXPECT_FALSE(added[i].r.meets(added[j].r)) << describe(added[i].r) << " / " << describe(added[j].r);
    }
    open_layout(PORTRAIT);
}

}  // namespace
