#include "screens/options.h"

// Placeholder until the options screen lands.
void enter_options() {}
void update_options() {}
