// Opening a file the game reads: only a regular file, never a device or a
// folder that would block or fail in odd ways.
#pragma once
#include <cstdio>
#include <string>

// Opens path for reading only when it is a regular file: a FIFO or a device
// would block start-up or feed it without end (opened without blocking, then
// checked). Null when it cannot be read; *missing tells "not there" apart.
FILE *open_regular(const std::string &path, bool *missing);
// Why the last open_regular failed, for a message ("not a regular file" or errno's words).
const char *open_regular_reason();
