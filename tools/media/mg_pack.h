// Resource packs: the files concatenated into a .pak, with a text index
// of "name offset size" lines ended by "end 0 0".
#pragma once
#include "mg_image.h"

#include <string>
#include <vector>

struct mg_file {
    std::string name;
    mg_bytes bytes;
};

// Names must be single tokens of at most 31 characters and never "end";
// returns false (and writes nothing into the outputs) otherwise.
bool mg_pack(const std::vector<mg_file> &files, mg_bytes *pak, std::string *def);
bool mg_write_file(const std::string &path, const void *data, size_t size);
