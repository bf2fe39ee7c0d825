/*
 * Reads .lvl text into levels, checks them, and writes them out again as a binary file, a names
 * file or text. src_load turns directories into their sorted .lvl files, reads each one and parses
 * it with src_parse. It also requires level numbers to rise by one, counting across files.
 * src_compile then requires the full count starting at level 1 and writes 100 bytes per level
 * through a temporary file and a rename. src_names builds group headings from file names and
 * titles from level comments, while src_format prints a level in the form src_parse reads.
 */
#include "source.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <sys/stat.h>

#include "game/level_code.h"

int src_code_of(char symbol) { return lc_code_of(symbol); }

char src_symbol_of(int code) { return lc_symbol_of(code); }

static std::string rtrim(std::string s)
{
    // Dropping trailing carriage returns lets CRLF files parse like LF ones.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.pop_back();
    return s;
}

static std::string trim(const std::string &s)
{
    // Only leading spaces and tabs are stripped here; the rest of the trimming is rtrim's.
    size_t a = s.find_first_not_of(" \t");
    return a == std::string::npos ? std::string() : rtrim(s.substr(a));
}

bool src_parse(const std::string &text, const std::string &name, std::vector<src_level> &out, std::string &err)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // Grid rows are only right-trimmed, so leading indentation on a row counts as cells and breaks
    // its length of 10.
    for (std::string l; std::getline(in, l);)
        lines.push_back(rtrim(l));

    // Builds a 1-based "name:line: message" error.
    auto fail = [&](size_t i, const std::string &what) {
        err = name + ":" + std::to_string(i + 1) + ": " + what;
        return false;
    };
    for (size_t i = 0; i < lines.size(); i++) {
        std::string l = trim(lines[i]);
        if (l.empty() || l[0] == '#')
            continue;
        int number = 0, used = 0;
        // %n records how far the header was read, and the next character must be a space, a tab or
        // the end. Example: "level 12  Ladder." gives number 12 and comment "Ladder.", while
        // "level 12x" is rejected.
        if (sscanf(l.c_str(), "level %d%n", &number, &used) != 1 ||
            (used < (int)l.size() && l[used] != ' ' && l[used] != '\t'))
            return fail(i, "expected a \"level N\" line, found \"" + l + "\"");
        src_level lv;
        lv.number = number;
        lv.comment = trim(l.substr(used));
        lv.where = name + ":" + std::to_string(i + 1);
        for (int row = 0; row < 10; row++) {
            size_t k = i + 1 + row;
            // A blank line or the end of the text before the tenth row is an error; min(k, size)
            // reports the line after the last when the text ran out.
            if (k >= lines.size() || lines[k].empty())
                return fail(std::min(k, lines.size()),
                    "level " + std::to_string(number) + " has " + std::to_string(row) + " rows, expected 10");
            const std::string &g = lines[k];
            if (g.size() != 10)
                return fail(k, "row has " + std::to_string(g.size()) + " cells, expected 10");
            for (int col = 0; col < 10; col++) {
                // A negative code marks a symbol level_code does not know.
                int code = src_code_of(g[col]);
                if (code < 0)
                    return fail(k, std::string("unknown symbol '") + g[col] + "' in column " + std::to_string(col));
                lv.grid[10 * row + col] = (int8_t)code;
            }
        }
        // A grid line right after the tenth row means the grid is too tall.
        size_t after = i + 11;
        // Only a blank line, a # comment or another level header may follow the tenth row.
        if (after < lines.size() && !lines[after].empty() && lines[after][0] != '#' &&
            trim(lines[after]).compare(0, 5, "level") != 0)
            return fail(after, "level " + std::to_string(number) + " has more than 10 rows");
        std::string why;
        // Levels parsed before a failure stay in out, since out is appended to and never cleared.
        if (!src_check(lv, why))
            return fail(i, "level " + std::to_string(number) + ": " + why);
        out.push_back(lv);
        // Together with the loop's own increment, this skips the ten grid rows.
        i += 10;
    }
    return true;
}

bool src_check(const src_level &lv, std::string &err) { return lc_check_board(lv.grid, err); }

static bool is_dir(const std::string &p)
{
    struct stat st;
    return stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

static bool ends_with(const std::string &s, const std::string &tail)
{
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool src_read_file(const std::string &path, std::string &text, std::string &err)
{
    // Binary mode keeps the bytes exactly; carriage returns are dealt with later by rtrim.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err = path + ": cannot be read";
        return false;
    }
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
    return true;
}

bool src_load(const std::vector<std::string> &paths, std::vector<src_level> &out, std::string &err)
{
    std::vector<std::string> files;
    for (const std::string &p : paths) {
        // Anything that is not a directory is taken as a file, so a missing path fails later, when
        // it is read.
        if (!is_dir(p)) {
            files.push_back(p);
            continue;
        }
        std::vector<std::string> found;
        if (DIR *d = opendir(p.c_str())) {
            while (dirent *e = readdir(d))
                if (ends_with(e->d_name, ".lvl"))
                    found.push_back(p + "/" + e->d_name);
            closedir(d);
        }
        if (found.empty()) {
            err = p + ": no .lvl files";
            return false;
        }
        // Sorting by name makes numbered file names such as 01-10 and 11-20 load in level order.
        std::sort(found.begin(), found.end());
        files.insert(files.end(), found.begin(), found.end());
    }
    for (const std::string &f : files) {
        std::string text;
        if (!src_read_file(f, text, err))
            return false;
        size_t before = out.size();
        if (!src_parse(text, f, out, err))
            return false;
        // Starting at max(before, 1) compares each file's first level with the previous file's
        // last one, so numbering must also run on across files.
        for (size_t i = std::max<size_t>(before, 1); i < out.size(); i++)
            if (out[i].number != out[i - 1].number + 1) {
                err = out[i].where + ": level " + std::to_string(out[i].number) + " follows level " +
                    std::to_string(out[i - 1].number);
                return false;
            }
    }
    return true;
}

std::string src_encode(const std::vector<src_level> &levels)
{
    std::string bytes;
    // 100 bytes per level in row-major order, no header; each code is stored as one char.
    for (const src_level &lv : levels)
        for (int i = 0; i < 100; i++)
            bytes.push_back((char)lv.grid[i]);
    return bytes;
}

bool src_write_file(const std::string &out_path, const std::string &bytes, std::string &err)
{
    // Write beside the target and rename, so a failed run never leaves half a file.
    std::string tmp = out_path + ".tmp";
    FILE *f = fopen(tmp.c_str(), "wb");
    if (!f) {
        err = tmp + ": cannot be written";
        return false;
    }
    bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose is called even when fwrite failed, and its result also counts, since a buffered write
    // can fail only at close.
    ok = fclose(f) == 0 && ok;
    if (!ok || rename(tmp.c_str(), out_path.c_str()) != 0) {
        remove(tmp.c_str());
        err = out_path + ": write failed";
        return false;
    }
    return true;
}

bool src_compile(const std::vector<src_level> &levels, const std::string &out_path, std::string &err)
{
    // Only the count and the first number are checked here; gaps are already caught by src_load.
    // The size test comes first, so levels[0] is read only when the count matches.
    if (levels.size() != SRC_LEVEL_COUNT || levels[0].number != 1) {
        err = "expected levels 1 to " + std::to_string(SRC_LEVEL_COUNT) + ", found " + std::to_string(levels.size()) +
            " levels";
        return false;
    }
    return src_write_file(out_path, src_encode(levels), err);
}

// "levels/11-20_arrows.lvl:13" -> "Arrows": the words after the numbers of its file's name.
static std::string group_of(const std::string &where)
{
    std::string file = where.substr(0, where.rfind(':'));
    // When there is no slash, npos + 1 wraps to 0 and the whole name is kept; with no dot, rfind
    // gives npos and nothing is cut.
    file = file.substr(file.find_last_of('/') + 1);
    file = file.substr(0, file.rfind('.'));
    size_t words = file.find_first_not_of("0123456789-_");
    std::string name = words == std::string::npos ? file : file.substr(words);
    for (char &c : name)
        if (c == '_' || c == '-')
            c = ' ';
    if (!name.empty())
        name[0] = (char)toupper((unsigned char)name[0]);
    return name;
}

// "First steps: walk over every tile." -> "First steps"; "Ladder." -> "Ladder".
static std::string title_of(const std::string &comment)
{
    std::string t = comment.substr(0, comment.find(':'));
    // Trailing dots are trimmed as well as spaces, and a comment with no colon is used whole.
    size_t a = t.find_first_not_of(" \t"), b = t.find_last_not_of(" \t.");
    return a == std::string::npos || b == std::string::npos || b < a ? "" : t.substr(a, b - a + 1);
}

std::string src_title(const src_level &lv) { return title_of(lv.comment); }

std::string src_names(const std::vector<src_level> &levels)
{
    std::string text = "# Level and group names for the game, made by leveltool compile.\n";
    std::string group;
    for (const src_level &lv : levels) {
        std::string g = group_of(lv.where);
        // A group line is written whenever the group changes from the previous level. The first
        // group is empty, so a leading file whose name is only digits and dashes gets no group
        // line.
        if (g != group) {
            group = g;
            text += "group " + std::to_string(lv.number) + " " + g + "\n";
        }
        std::string title = title_of(lv.comment);
        text += "level " + std::to_string(lv.number) + (title.empty() ? "" : " " + title) + "\n";
    }
    return text;
}

std::string src_format(const src_level &lv)
{
    std::string s = "level " + std::to_string(lv.number);
    // The two spaces are dropped again when src_parse trims the comment.
    if (!lv.comment.empty())
        s += "  " + lv.comment;
    s += "\n";
    for (int row = 0; row < 10; row++) {
        for (int col = 0; col < 10; col++)
            s += src_symbol_of(lv.grid[10 * row + col]);
        s += "\n";
    }
    return s;
}
