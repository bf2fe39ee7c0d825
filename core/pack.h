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

// Whether media + def_name can be read as an index; if not, one line says why.
bool pack_index_ready(const std::string &media, const char *def_name);
// Reads media + def_name; an index that cannot be read ends the program (status 1).
void pack_open(pack &p, const std::string &media, const char *pak_name, const char *def_name);
int pack_find(const pack &p, const char *name);
// Whether the index names this entry (pack_find answers an unknown name with the last).
bool pack_holds(const pack &p, const char *name);
// The entry's bytes (caller frees with free()) and their count in *size;
// nullptr when the bytes cannot be read from inside the .pak.
unsigned char *pack_read(const pack &p, const char *name, int *size);
