/*
 * Turns pen positions into move directions. cell_size and the shared offset_x and offset_y place
 * the 10 by 10 board on screen; a tap is matched to the token's neighbours, a swipe is judged by
 * its longer axis.
 */
#include "game/pointer.h"

#include <cstdlib>

#include "core/settings.h"
#include "core/state.h"
#include "game/rules.h"

static int cell_size() { return 24 * settings.scale; }

bool pointer_on_board(int x, int y)
{
    int c = cell_size();
    return x >= offset_x && y >= offset_y && x < offset_x + 10 * c && y < offset_y + 10 * c;
}

int pointer_tap_dir(int x, int y, int token_col, int token_row)
{
    if (!pointer_on_board(x, y))
        return DIR_NONE;
    // pointer_on_board has kept x and y inside the board, so col and row are 0 to 9.
    int col = (x - offset_x) / cell_size(), row = (y - offset_y) / cell_size();
    int dc = col - token_col, dr = row - token_row;
    if (dr == 0 && dc == 1)
        return DIR_RIGHT;
    if (dr == 0 && dc == -1)
        return DIR_LEFT;
    if (dc == 0 && dr == 1)
        return DIR_DOWN;
    if (dc == 0 && dr == -1)
        return DIR_UP;
    return DIR_NONE;
}

int pointer_swipe_dir(int dx, int dy)
{
    int ax = abs(dx), ay = abs(dy);
    // At scale 1 (24-pixel cells), (30, 10) gives DIR_RIGHT; (30, 20) is too diagonal, 30 being
    // under twice 20.
    int longer = ax > ay ? ax : ay, shorter = ax > ay ? ay : ax;
    // A diagonal stroke says no direction; a short one is a tap.
    if (longer < cell_size() / 2 || longer < 2 * shorter)
        return DIR_NONE;
    if (ax > ay)
        return dx > 0 ? DIR_RIGHT : DIR_LEFT;
    return dy > 0 ? DIR_DOWN : DIR_UP;
}
