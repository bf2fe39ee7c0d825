#include "screens/end_screens.h"

// Placeholder until these screens land.
void enter_bad() {}
void update_bad() {}
void enter_koniecgry() {}
void update_koniecgry() {}
