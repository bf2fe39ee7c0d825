// The game screen ("gra").
#pragma once

void game_update();
