// The custom levels ("custom"): the player's own and received levels, each
// played, edited, shared or deleted; a new level and a typed or pasted code.
#pragma once
#include <string>

void enter_custom_levels();
void update_custom_levels();

// A level's code broken over the screen, with the page's link under it where
// there is one: the editor's Share shows the same.
void custom_share_draw(const std::string &code, int top);
