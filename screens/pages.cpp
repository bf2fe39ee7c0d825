#include "screens/pages.h"

// Placeholder until these screens land.
void enter_howtoplay() {}
void update_howtoplay() {}
void enter_credits() {}
void update_credits() {}
