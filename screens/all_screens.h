// Puts every screen in the screen table (core/screen_table.h): called once
// before the game starts, by the program and by tests that run the main loop.
#pragma once

void screens_register_all();
