// The how-to-play pages ("howtoplay") and the credits ("credits").
#pragma once

void enter_howtoplay();
void update_howtoplay();
void enter_credits();
void update_credits();
