/*
 * Concatenates files into one pack buffer and builds its text index, after checking that every
 * name can stand as a single index token. mg_write_file then puts a buffer on disk.
 */
#include "mg_pack.h"

#include <cstdio>

static bool name_ok(const std::string &n)
{
    // A name is refused if it is empty, longer than 31 bytes, holds a space or control byte, or is
    // "end", which would read as the index's last line.
    if (n.empty() || n.size() > 31 || n == "end")
        return false;
    for (char c : n)
        if ((unsigned char)c <= ' ')
            return false;
    return true;
}

bool mg_pack(const std::vector<mg_file> &files, mg_bytes *pak, std::string *def)
{
    for (const mg_file &f : files)
        if (!name_ok(f.name))
            return false;
    pak->clear();
    def->clear();
    for (const mg_file &f : files) {
        *def += f.name + " " + std::to_string(pak->size()) + " " + std::to_string(f.bytes.size()) + "\n";
        pak->insert(pak->end(), f.bytes.begin(), f.bytes.end());
    }
    *def += "end 0 0\n";
    return true;
}

bool mg_write_file(const std::string &path, const void *data, size_t size)
{
    FILE *f = fopen(path.c_str(), "wb");
    if (!f)
        return false;
    // An empty vector's data() may be null, which fwrite must never be given.
    bool ok = size == 0 || fwrite(data, 1, size, f) == size;
    ok = fclose(f) == 0 && ok;
    return ok;
}
