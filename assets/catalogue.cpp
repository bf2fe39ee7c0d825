#include "assets/catalogue.h"

sprite background;

// Placeholder until the asset catalogue lands: nothing is loaded.
void load_assets() {}
void load_pictures() {}
