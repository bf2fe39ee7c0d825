#include "assets/catalogue.h"

sprite background;
sprite token;
sprite particle_picture;
sprite panel_picture;
sprite question_picture;
sprite bad_picture;
sprite level_title_picture;
sprite cell_sheet;
sprite board_picture;
sprite end_pictures[4];

// Placeholder until the asset catalogue lands: nothing is loaded.
void load_assets() {}
void load_pictures() {}
