// The how-to-play pages ("howtoplay") and the credits ("credits").
#pragma once

void enter_howtoplay();
// Enters a page screen: its background cross-fades in ("faza1").
void enter_page(const char *name);
void update_howtoplay();
void enter_credits();
void update_credits();

// The way a menu page comes in: the background crosses in ("faza1"), then the
// page itself by blinds from direction ("faza2", "faza3"); then it stands
// ("faza4"), at once when transitions are off. True while it stands: the
// caller draws it and reads its keys then.
bool page_arrives(void (*draw)(), int duration, int direction);

void howtoplay_page(int n);  // page n (1-3) and the prompt; reads no input
void credits_text();
