// The cost of showing the frame in a large window or screen.
#pragma once

// Rows for 1920x1080 and 3840x2160, whole multiples and smooth, from the
// frame `screen` holds now.
void bench_scaling(int frames);
