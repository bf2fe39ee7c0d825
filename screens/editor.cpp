/*
 * Runs the level editor: a 10 by 10 grid of cell codes held in edit, with a cursor, a palette pick
 * and five modes (editing, menu, palette pop-up, name entry and share view), one of which
 * update_editor runs each frame. Each board change goes through changed(), which marks the level
 * dirty and posts the grid to ec_post; update_editor polls ec_poll for the badge before drawing.
 * editor_layout chooses between a side panel, a panel below, and none, in which case the palette
 * and menu open as pop-ups. Saving goes through the custom levels store, and test play leaves for
 * the game with back_from_test, which sets resuming so that enter_editor keeps the board.
 */
#include "screens/editor.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "assets/catalogue.h"
#include "audio/audio.h"
#include "core/input.h"
#include "core/names.h"
#include "core/save_file.h"
#include "core/settings.h"
#include "core/state.h"
#include "game/board.h"
#include "game/custom_levels.h"
#include "game/edit_board.h"
#include "game/edit_check.h"
#include "game/level_code.h"
#include "game/level_line.h"
#include "game/levels.h"
#include "render/font.h"
#include "render/menu.h"
#include "render/shapes.h"
#include "render/video.h"
#include "screens/custom_levels.h"

namespace {

enum { EDIT, MENU, PALETTE, NAME, SHARE };

eb_board edit;
std::string level_name;
int look = 0;  // picture set 0..7
// Index of this level in custom_levels, or -1 for a level not yet saved.
int custom_index = -1;
std::string saved_code;  // the code the custom list holds for this level
bool dirty;              // edits since the last save
int cursor = 0;          // board cell, 10 * row + column
// The palette slot that a placement puts on the board.
int pick = EB_PICK_START;
int mode = EDIT;
int menu_at;
eb_badge badge;
menu_text name_entry;
std::string share_code;
std::string note;  // a short word after an action ("Saved")
int note_frames;
bool leave_armed;  // Leave was chosen once with unsaved edits
bool resuming;     // back from a test play: the board and its history stay

const char *const menu_labels[] = {
    "Continue editing", "Test play", "Save", "Share", "Palette", "Undo", "Redo", "Change look", "Leave"};
// Same order as menu_labels, so menu_run's result is one of these values; M_COUNT is the number of
// entries.
enum { M_CONTINUE, M_TEST, M_SAVE, M_SHARE, M_PALETTE, M_UNDO, M_REDO, M_LOOK, M_LEAVE, M_COUNT };

// Marks beside the badge's words, for eyes and for the end-to-end tests.
const shape_colour solvable_mark = {60, 200, 90, 255}, failed_mark = {220, 60, 60, 255},
                   unique_mark = {250, 200, 40, 255}, waiting_mark = {150, 150, 160, 255};

void show_note(const std::string &text)
{
    note = text;
    // fps frames is about three seconds; update_editor counts it down once per frame, and the note
    // is drawn while it is above zero.
    note_frames = 3 * fps;
}

void load_look()
{
    // Each look uses the picture numbered look * 10 + 1, so look 2 loads picture 21. Frames are 24
    // * scale, the same as the layout's cell.
    int first = look * 10 + 1;
    board_picture.Load(media_path.c_str(), board_picture_name(first).c_str(), false);
    cell_sheet.Load(media_path.c_str(), cell_sheet_name(first).c_str(), false);
    cell_sheet.frame_w = cell_sheet.frame_h = (float)(24 * settings.scale);
}

void changed()
{
    // Clearing leave_armed means an edit made after the first Leave needs two more Leaves to drop
    // it.
    dirty = true;
    leave_armed = false;
    ec_post(edit.grid);
}

void place_at(int idx)
{
    if (eb_place(edit, idx, pick)) {
        sound_play(sounds[1], 1);
        changed();
    }
}

void undo_redo(bool redo)
{
    if (redo ? eb_redo(edit) : eb_undo(edit)) {
        menu_click();
        changed();
    }
}

lc_level current()
{
    lc_level lv;
    memcpy(lv.grid, edit.grid, sizeof lv.grid);
    lv.name = level_name;
    lv.look = look;
    return lv;
}

void back_from_test(bool)
{
    // Set before enter_editor so that the board, dirty flag and cursor are not reloaded; whether
    // the test was won is ignored.
    resuming = true;
    enter_editor(current(), custom_index);
}

// A board that is no level yet cannot be played, saved or shared: says why.
bool board_ready(const char *refused)
{
    std::string why;
    if (lc_check_board(edit.grid, why))
        return true;
    // The note joins the action's prefix and the checker's reason, for example "Cannot play: "
    // followed by the reason, and the pop-up closes back to editing.
    show_note(refused + why);
    mode = EDIT;
    return false;
}

void test_play()
{
    if (!board_ready("Cannot play: "))
        return;
    menu_click();
    level_start_custom(current(), back_from_test);
}

void save_named()
{
    // An emptied name falls back to "My level", so a saved level always has a name.
    level_name = name_entry.text.empty() ? "My level" : name_entry.text;
    mode = EDIT;
    if (!board_ready("Not saved: "))
        return;
    std::string code = lc_encode(current());
    // The entry counts as this level's own only while it still holds the code this editor opened
    // or last saved; otherwise the save makes a new entry.
    bool listed =
        custom_index >= 0 && custom_index < (int)custom_levels.size() && custom_levels[custom_index].code == saved_code;
    int holder = custom_find(code);
    // Refused when another entry already holds the same code, so two entries never end up with one
    // code through a save.
    if (listed && holder >= 0 && holder != custom_index) {
        show_note("Not saved: the list has this level already");
        return;
    }
    if (!listed && holder < 0 && custom_levels.size() >= CUSTOM_MOST) {
        show_note("Not saved: the list is full");
        return;
    }
    if (listed)
        custom_replace(custom_index, code, level_name);
    else
        custom_add(code, level_name);
    custom_index = custom_find(code);  // a merge with another copy's list may move it
    // Listed this run, but the file may not hold it: the player hears which.
    if (custom_index >= 0 && custom_file().not_saved.empty()) {
        saved_code = code;
        dirty = false;
    }
    // Once a save goes through, the note comes from the save file: it says whether the level also
    // reached the file.
    show_note(custom_index < 0 ? "Not saved" : save_file_note(custom_file()));
}

void share()
{
    if (!board_ready("No code yet: "))
        return;
    share_code = lc_encode(current());
    mode = SHARE;
}

// The badge and the problems as lines of text, each with its mark colour.
struct badge_line {
    std::string text;
    shape_colour mark;
    bool marked;
    bool unique = false;   // a second mark: the one solution
    bool problem = false;  // drawn in the highlight colour
};
std::vector<badge_line> badge_lines(bool paired)
{
    std::vector<badge_line> out;
    // One colour for the verdict and measures: green when solvable, red when it has no solution,
    // and grey in any other state, such as while the solver is still working.
    shape_colour m = badge.state == EB_SOLVABLE ? solvable_mark
        : badge.state == EB_NO_SOLUTION         ? failed_mark
                                                : waiting_mark;
    std::string count = eb_badge_count(badge), measures = eb_badge_measures(badge);
    // In the panel below, the verdict and count share one line and a single solution gets a second
    // mark on that line; elsewhere the count has its own line, with its mark only when it reads
    // "Unique".
    if (paired) {
        out.push_back({eb_badge_verdict(badge) + (count.empty() ? "" : ", " + count), m, true});
    } else {
        out.push_back({eb_badge_verdict(badge), m, true});
        if (!count.empty())
            out.push_back({count, unique_mark, count == "Unique"});
    }
    for (const std::string &p : eb_problems(edit.grid))
        out.push_back({p, failed_mark, false, false, true});
    if (!measures.empty())
        out.push_back({measures, m, false});
    if (paired && badge.state == EB_SOLVABLE && badge.solutions == 1 && badge.counted)
        out[0].unique = true;
    return out;
}

int draw_badge(const ed_layout &l, int x, int y, int w, int bottom)
{
    int s = settings.scale, dot = 3 * s;
    bool paired = l.panel == ED_PANEL_BELOW;
    std::vector<badge_line> lines = badge_lines(paired);
    // A veil under the words, so that the panel's picture does not cross them.
    int rows = std::min((int)lines.size() + (note_frames > 0), (bottom - y) / verdana7.row_height);
    shape_box(screen, x - s, y, x + w, y + rows * verdana7.row_height, {8, 10, 30, 150});
    for (const badge_line &b : lines) {
        // Lines that would cross bottom are dropped, along with any after them.
        if (y + verdana7.row_height > bottom)
            break;
        int cy = y + verdana7.row_height / 2;
        if (b.marked)
            shape_disc(screen, x + dot, cy, dot, b.mark);
        if (b.unique)
            shape_disc(screen, x + 3 * dot, cy, dot, unique_mark);
        verdana7.variant = b.problem ? 1 : 0;
        verdana7.x = (float)(x + 5 * dot);
        verdana7.y = (float)y;
        verdana7.Print(level_line_fit(verdana7, b.text, w - 5 * dot).c_str(), 0, 0, 0);
        verdana7.variant = 0;
        y += verdana7.row_height;
    }
    if (note_frames > 0 && y + verdana7.row_height <= bottom) {
        verdana7.variant = 1;
        verdana7.x = (float)(x + 5 * dot);
        verdana7.y = (float)y;
        verdana7.Print(level_line_fit(verdana7, note, w - 5 * dot).c_str(), 0, 0, 0);
        verdana7.variant = 0;
        y += verdana7.row_height;
    }
    return y;
}

// The keyboard's keys, where the side panel has room for them.
void draw_key_help(int x, int y, int w)
{
    static const char *const lines[] = {
        "Keys: 0-9 S G A B C , .", "Enter: place, Del: erase", "Z undo, Y redo, T test", "Esc: menu"};
    // Below the badge and above the panel art's title (from y 444 on the
    // desktop), never over it; lines without room are left out.
    int bottom = screen_height() == 600 ? 444 : screen_height();
    y += verdana7.row_height / 2;
    for (const char *line : lines) {
        if (y + verdana7.row_height > bottom)
            return;
        verdana7.variant = 0;
        verdana7.x = (float)x;
        verdana7.y = (float)y;
        verdana7.Print(level_line_fit(verdana7, line, w).c_str(), 0, 0, 0);
        y += verdana7.row_height;
    }
}

void draw_slot(const ed_layout &l, int slot)
{
    int x, y, c = l.cell, s = settings.scale;
    editor_slot_box(l, slot, x, y);
    shape_box(screen, x, y, x + c - 1, y + c - 1, {20, 24, 40, 230});
    // Three kinds of slot: the menu slot as a word, the empty pick as an outline, and cell kinds
    // as their sheet frame, code - 1.
    if (slot == ED_MENU_SLOT) {
        verdana7.variant = 0;
        verdana7.y = (float)(y + (c - verdana7.row_height) / 2);
        verdana7.Print("Menu", 1, x, x + c);
    } else if (slot == EB_PICK_EMPTY) {  // a hole: an outline of a cell
        shape_frame(screen, x + c / 4, y + c / 4, x + c - 1 - c / 4, y + c - 1 - c / 4, {255, 250, 225, 160});
    } else {
        cell_sheet.x = (float)x;
        cell_sheet.y = (float)y;
        cell_sheet.ChooseBlit(eb_pick_code(slot) - 1);
        if (slot >= EB_PICK_TELE_A) {  // the pairs by letter, not by colour alone
            verdana7.y = (float)(y + c - verdana7.row_height);
            verdana7.Print(std::string(1, (char)('A' + slot - EB_PICK_TELE_A)).c_str(), 1, x, x + c);
        }
    }
    // The current pick is outlined with scale + 1 frames, each nested one pixel further in, so the
    // border is scale + 1 pixels thick.
    if (slot == pick)
        for (int i = 0; i <= s; i++)
            shape_frame(screen, x + i, y + i, x + c - 1 - i, y + c - 1 - i, {255, 250, 225, 255});
}

void draw_board(const ed_layout &l)
{
    draw_backdrop();
    int c = l.cell, s = settings.scale;
    for (int i = 0; i < EB_CELLS; i++) {
        // Cell i sits at column i % 10 and row i / 10: cell 37 is row 3, column 7. Code 0 asks for
        // frame -1.
        int x = offset_x + c * (i % 10), y = offset_y + c * (i / 10);
        shape_frame(screen, x, y, x + c - 1, y + c - 1, {255, 250, 225, 40});
        cell_sheet.x = (float)x;
        cell_sheet.y = (float)y;
        cell_sheet.ChooseBlit(edit.grid[i] - 1);
    }
    int x = offset_x + c * (cursor % 10), y = offset_y + c * (cursor / 10);
    for (int i = 0; i <= s; i++)
        shape_frame(screen, x + i, y + i, x + c - 1 - i, y + c - 1 - i, {255, 250, 225, 255});
}

void draw_panel(const ed_layout &l)
{
    if (l.panel == ED_PANEL_NONE) {
        // Only the note, over the board's top edge, where a pop-up has no room.
        if (note_frames > 0) {
            verdana7.variant = 1;
            verdana7.y = 0;
            verdana7.Print(note.c_str(), 1, 0, 0);
            verdana7.variant = 0;
        }
        return;
    }
    for (int slot = 0; slot < ED_SLOTS; slot++)
        draw_slot(l, slot);
    int y = draw_badge(l, l.text_x, l.text_y, l.text_w, screen_height());
    // Key help appears only with the side panel and when device_kind is 4, the same device test
    // pick_keys makes before reading keys.
    if (l.panel == ED_PANEL_SIDE && settings.device_kind == 4)
        draw_key_help(l.text_x, y, l.text_w);
}

// A dark box over the board for the pop-ups; gives its inner top.
int popup_box(int top, int bottom)
{
    int s = settings.scale, w = screen_width();
    // Dims the whole screen before the pop-up's box and frame are drawn on top.
    shape_box(screen, 0, 0, screen->w - 1, screen->h - 1, {0, 0, 0, 140});
    shape_box(screen, 4 * s, top, w - 1 - 4 * s, bottom, {12, 16, 44, 235});
    shape_frame(screen, 4 * s, top, w - 1 - 4 * s, bottom, {214, 180, 110, 255});
    return top + 4 * s;
}

void leave()
{
    // The first Leave with unsaved edits only arms and warns; a second Leave, with no edit in
    // between, drops the edits and returns to the custom levels.
    if (dirty && !leave_armed) {
        leave_armed = true;
        show_note("Not saved: Leave again to drop it");
        mode = EDIT;
        return;
    }
    menu_click();
    enter_custom_levels();
}

void choose(int entry)
{
    // The choosing key or tap is spent: the next screen part starts afresh.
    keys_clear(input);
    pen_clear(input);
    mode = EDIT;
    switch (entry) {
    case M_TEST: test_play(); break;
    case M_SAVE:
        name_entry = {level_name, LC_NAME_MAX, lc_name_char_ok};
        mode = NAME;
        break;
    case M_SHARE: share(); break;
    case M_PALETTE: mode = PALETTE; break;
    case M_UNDO: undo_redo(false); break;
    case M_REDO: undo_redo(true); break;
    case M_LOOK:
        // Looks wrap around, so the last one goes back to 0. Only dirty is set: the grid is
        // unchanged, so nothing is posted to the checker.
        look = (look + 1) % LC_LOOK_COUNT;
        load_look();
        dirty = true;
        break;
    case M_LEAVE: leave(); break;
    }
}

void run_menu(const ed_layout &l)
{
    int s = settings.scale, h = screen_height();
    int top = popup_box(2 * s, h - 1 - 2 * s);
    int y = top;
    if (l.panel == ED_PANEL_NONE) {  // the badge lives here on the smallest screen
        draw_badge(l, 10 * s, y, screen_width() - 20 * s, y + 3 * verdana7.row_height);
        y += 3 * verdana7.row_height + 2 * s;
    }
    int step = verdana12.row_height + s;
    // No more rows than fit between y and the pop-up's lower edge; menu_run is given this as the
    // number of visible rows.
    int visible = std::min((int)M_COUNT, (h - 4 * s - y) / step);
    menu_list m = {menu_labels, M_COUNT, &verdana12, 0, y, step, 1, visible};
    // Results below zero other than MENU_BACK leave the menu open for another frame.
    int chosen = menu_run(m, menu_at);
    if (chosen == MENU_BACK)
        mode = EDIT;
    else if (chosen >= 0)
        choose(chosen);
}

// The palette as a pop-up: its own grid, cursor keys move the pick.
ed_layout popup_palette(const ed_layout &l)
{
    // Five columns centred on the screen, four cells high, so the 20 slots would make a 5 by 4
    // grid; only the EB_PICKS picks are drawn.
    ed_layout p = l;
    p.cols = 5;
    p.pal_x = (screen_width() - 5 * l.cell) / 2;
    p.pal_y = (screen_height() - 4 * l.cell) / 2;
    return p;
}

void run_palette(const ed_layout &l)
{
    ed_layout p = popup_palette(l);
    int s = settings.scale;
    popup_box(p.pal_y - 4 * s, p.pal_y + 4 * p.cell + 4 * s);
    for (int slot = 0; slot < EB_PICKS; slot++)
        draw_slot(p, slot);
    // Left and right step by one slot, up and down by a row of 5: from pick 3, down goes to 8. A
    // step that would leave 0..EB_PICKS-1 is ignored.
    int moved = key_down(input, KEY_RIGHT) ? 1
        : key_down(input, KEY_LEFT)        ? -1
        : key_down(input, KEY_DOWN)        ? p.cols
        : key_down(input, KEY_UP)          ? -p.cols
                                           : 0;
    if (moved && pick + moved >= 0 && pick + moved < EB_PICKS) {
        pick += moved;
        menu_click();
        input_block(input);
    }
    for (int slot = 0; slot < EB_PICKS; slot++) {
        int x, y;
        editor_slot_box(p, slot, x, y);
        // A tap on a slot takes that pick and closes the pop-up at once.
        if (point_in_rect(input.click_x, input.click_y, x, y, p.cell, p.cell)) {
            pick = slot;
            pen_clear(input);
            menu_click();
            mode = EDIT;
        }
    }
    if (menu_choose_key() || menu_back_key()) {
        menu_click();
        input_block(input);
        mode = EDIT;
    }
}

void run_name()
{
    int s = settings.scale, cy = screen_height() / 2;
    int top = popup_box(cy - 30 * s, cy + 30 * s);
    verdana10.variant = 0;
    verdana10.y = (float)top;
    verdana10.Print("Name of the level", 1, 0, 0);
    menu_text_draw(name_entry, verdana12, top + verdana10.row_height + 4 * s);
    int got = menu_text_keys(name_entry);
    // 0 means the name was confirmed, so the save follows; MENU_BACK drops the name entry without
    // saving.
    if (got == 0)
        save_named();
    else if (got == MENU_BACK)
        mode = EDIT;
}

void run_share()
{
    int s = settings.scale;
    custom_share_draw(share_code, popup_box(4 * s, screen_height() - 1 - 4 * s));
    if (any_key_or_tap(input)) {
        menu_click();
        input_block(input);
        pen_clear(input);
        mode = EDIT;
    }
}

// The keyboard's letters and digits pick palette entries; true when the key was one.
bool pick_keys()
{
    // Only a fresh key event on device_kind 4 is read here; pads and handhelds use run_edit's key
    // tests.
    if (!input.key_event || settings.device_kind != 4)
        return false;
    int symbol = input.last_symbol, to = -1;
    // Digits 0-9 pick slots 0-9, and s, g, a, b, c pick the five slots from EB_PICK_START on.
    // Period or Tab moves to the next pick and comma to the previous, wrapping: comma from pick 0
    // gives EB_PICKS - 1.
    if (symbol >= '0' && symbol <= '9')
        to = symbol - '0';
    else if (symbol >= SDLK_KP0 && symbol <= SDLK_KP9)
        to = symbol - SDLK_KP0;
    const char *letters = "sgabc";
    const char *at = symbol > 0 && symbol < 128 ? strchr(letters, symbol) : nullptr;
    if (at)
        to = EB_PICK_START + (int)(at - letters);
    if (symbol == SDLK_PERIOD || symbol == SDLK_TAB)
        to = (pick + 1) % EB_PICKS;
    if (symbol == SDLK_COMMA)
        to = (pick + EB_PICKS - 1) % EB_PICKS;
    // other marks keys that did an action rather than choosing a pick; either kind uses up the
    // key.
    bool other = true;
    if (symbol == 'z')
        undo_redo(false);
    else if (symbol == 'y')
        undo_redo(true);
    else if (symbol == 't')
        test_play();
    else if (symbol == 'p')
        mode = PALETTE;
    else if (symbol == SDLK_DELETE || symbol == SDLK_BACKSPACE)
        eb_place(edit, cursor, EB_PICK_EMPTY) ? changed() : (void)0;
    else if (symbol == SDLK_SPACE)
        place_at(cursor);
    else
        other = false;
    if (to < 0 && !other)
        return false;
    if (to >= 0) {
        pick = to;
        menu_click();
    }
    // The key is spent here, so run_edit's key tests on the same frame and later frames do not see
    // it again.
    input.key_event = 0;
    keys_clear(input);
    input_block(input);
    return true;
}

void run_edit(const ed_layout &l)
{
    // A key used by pick_keys ends this frame's editing input, so it cannot also move the cursor
    // or open the menu.
    if (pick_keys())
        return;
    int c = l.cell;
    int col = cursor % 10, row = cursor / 10;
    int moved = -1;
    // One cursor step per press, never past the board's edge; a step at the edge leaves moved at
    // -1 and the cursor where it is.
    if (key_down(input, KEY_LEFT) && col > 0)
        moved = cursor - 1;
    else if (key_down(input, KEY_RIGHT) && col < 9)
        moved = cursor + 1;
    else if (key_down(input, KEY_UP) && row > 0)
        moved = cursor - 10;
    else if (key_down(input, KEY_DOWN) && row < 9)
        moved = cursor + 10;
    if (moved >= 0) {
        cursor = moved;
        input_block(input);
    }
    queue_clear(input);
    if (key_down(input, KEY_SELECT)) {
        place_at(cursor);
        input_block(input);
    }
    // A pad: X and the sound button step through the palette, the save key undoes.
    if (key_down(input, KEY_RESTART) || key_down(input, KEY_SOUND)) {
        // Restart steps forward one pick and Sound steps back, by adding EB_PICKS - 1 modulo
        // EB_PICKS: from pick 0, Sound gives EB_PICKS - 1.
        pick = (pick + (key_down(input, KEY_RESTART) ? 1 : EB_PICKS - 1)) % EB_PICKS;
        menu_click();
        input_block(input);
    }
    if (key_down(input, KEY_SAVEQUIT)) {
        undo_redo(false);
        input_block(input);
    }
    if (key_down(input, KEY_REDO)) {
        undo_redo(true);
        input_block(input);
    }
    // The menu: Escape, a pad's B or Start, a handheld's minimise button.
    bool handheld_menu = settings.device_kind != 4 && key_down(input, KEY_MINIMIZE);
    if (menu_back_key() || key_down(input, KEY_PAD_START) || handheld_menu) {
        menu_click();
        input_block(input);
        menu_at = 0;
        mode = MENU;
        return;
    }
    // Taps: a board cell takes the pick, a palette slot becomes it.
    int px = input.click_x, py = input.click_y;
    // A click at (0, 0) is read as no tap this frame.
    if (!px && !py)
        return;
    if (point_in_rect(px, py, offset_x - 1, offset_y - 1, 10 * c + 1, 10 * c + 1)) {
        // Row and column come from the offset from the board's corner: with the board at (0, 0)
        // and 48-pixel cells, a tap at (100, 150) is row 3, column 2, cell 32.
        int tapped = (py - offset_y) / c * 10 + (px - offset_x) / c;
        pen_clear(input);
        // Without a panel, a tap on the cursor's cell as it stands opens the menu.
        if (l.panel == ED_PANEL_NONE && tapped == cursor && edit.grid[tapped] == eb_pick_code(pick)) {
            menu_click();
            menu_at = 0;
            mode = MENU;
            return;
        }
        cursor = tapped;
        place_at(cursor);
        return;
    }
    if (l.panel == ED_PANEL_NONE)
        return;
    // Palette and Menu slots can be tapped only with a panel; without one they exist only in the
    // pop-ups.
    for (int slot = 0; slot < ED_SLOTS; slot++) {
        int x, y;
        editor_slot_box(l, slot, x, y);
        if (!point_in_rect(px, py, x, y, c, c))
            continue;
        pen_clear(input);
        menu_click();
        if (slot == ED_MENU_SLOT) {
            menu_at = 0;
            mode = MENU;
        } else {
            pick = slot;
        }
    }
}

}  // namespace

ed_layout editor_layout()
{
    ed_layout l;
    int s = settings.scale, w = screen_width(), h = screen_height();
    l.cell = 24 * s;
    int right = offset_x + 10 * l.cell, below = offset_y + 10 * l.cell;
    // A side panel needs room for three cells to the right of the board. It takes up to 5 columns,
    // and its rows are rounded up: 20 slots in 5 columns make 4 rows, and the badge text starts
    // below them.
    if (w - right >= 3 * l.cell) {
        l.panel = ED_PANEL_SIDE;
        // Clear of the board picture's frame.
        int room = w - right - 8 * s;
        l.cols = std::min(5, room / l.cell);
        l.pal_x = right + 8 * s + (room - l.cols * l.cell) / 2;
        l.pal_y = offset_y;
        int rows = (ED_SLOTS + l.cols - 1) / l.cols;
        l.text_x = l.pal_x;
        l.text_y = l.pal_y + rows * l.cell + 4 * s;
        l.text_w = w - l.text_x - 2 * s;
    } else if (h - below >= 2 * l.cell + 2 * verdana7.row_height) {
        l.panel = ED_PANEL_BELOW;
        l.cols = std::min((int)ED_SLOTS, w / l.cell);
        l.pal_x = (w - l.cols * l.cell) / 2;
        l.pal_y = below + s;
        l.text_x = 2 * s;
        l.text_y = l.pal_y + 2 * l.cell;
        l.text_w = w - 4 * s;
    } else {
        l.panel = ED_PANEL_NONE;
        l.cols = 5;
        l.pal_x = l.pal_y = l.text_x = l.text_y = 0;
        l.text_w = w;
    }
    return l;
}

void editor_slot_box(const ed_layout &l, int slot, int &x, int &y)
{
    // Slots fill rows left to right: with 5 columns, slot 7 is row 1, column 2.
    x = l.pal_x + slot % l.cols * l.cell;
    y = l.pal_y + slot / l.cols * l.cell;
}

void enter_editor(const lc_level &level, int index)
{
    // Coming back from a test play keeps the edited board, its dirty flag and the cursor; any
    // other entry loads level's grid afresh.
    if (!resuming) {
        eb_load(edit, level.grid);
        dirty = false;
        cursor = 0;
    }
    level_name = level.name;
    // A look outside 0..LC_LOOK_COUNT-1 falls back to look 0.
    look = level.look >= 0 && level.look < LC_LOOK_COUNT ? level.look : 0;
    // saved_code is kept only when resuming on the same entry; otherwise it is read again from the
    // store, or left empty for a new level.
    if (index != custom_index || !resuming)
        saved_code = index >= 0 && index < (int)custom_levels.size() ? custom_levels[index].code : "";
    custom_index = index;
    resuming = false;
    mode = EDIT;
    leave_armed = false;
    note_frames = 0;
    load_look();
    ec_post(edit.grid);
    screen_name = SCREEN_EDITOR;
    phase_name = PHASE_1;
    input_reset(input);
}

void update_editor()
{
    ed_layout l = editor_layout();
    // The badge is polled before anything is drawn, so each frame shows the checker's latest state
    // for the grid posted by ec_post.
    badge = ec_poll();
    draw_board(l);
    draw_panel(l);
    switch (mode) {
    case EDIT: run_edit(l); break;
    case MENU: run_menu(l); break;
    case PALETTE: run_palette(l); break;
    case NAME: run_name(); break;
    case SHARE: run_share(); break;
    }
    // The note is counted down after the mode runs, so a note shown during this frame still lasts
    // its full count.
    if (note_frames > 0)
        note_frames--;
    pen_clear(input);
    screen_flip();
}
