// Resource packs: a .pak of concatenated files described by a text index (.def).
#pragma once
#include <string>

struct pack {
    char names[1000][32];
    int offsets[1000];
    int sizes[1000];
    int count;
    std::string pak_path;
};
extern pack gfx_pack, msx_pack;

// Reads media + def_name; a missing index ends the program (status 0).
void pack_open(pack &p, const std::string &media, const char *pak_name, const char *def_name);
int pack_find(const pack &p, const char *name);
// Whether the index names this entry (pack_find answers an unknown name with the last).
bool pack_holds(const pack &p, const char *name);
// The entry's bytes (caller frees with free()) and their count in *size;
// nullptr when the bytes cannot be read from inside the .pak.
unsigned char *pack_read(const pack &p, const char *name, int *size);
