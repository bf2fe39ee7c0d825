// The intro screen and main menu ("intro").
#pragma once

void enter_intro();
void update_intro();
