// The controls page ("controls"), reached from the options: each action with
// its key; choose one and press its new key. "Defaults" gives the keys back.
#pragma once

void enter_controls();
void update_controls();
