// The 80 levels and the board in play.
#pragma once

void levels_read();
