// The options screen ("options").
#pragma once

void enter_options();
void update_options();
