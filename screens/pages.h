// The how-to-play pages ("howtoplay") and the credits ("credits").
#pragma once

void enter_howtoplay();
void update_howtoplay();
void enter_credits();
void update_credits();

void howtoplay_page(int n);  // page n (1-3) and the prompt; reads no input
void credits_text();
