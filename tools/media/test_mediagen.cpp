// Checks the generated media the way the game reads them: pack indexes,
// SDL_image decoding from pack bytes, the byte-skipping metrics reader,
// and that the texts of each screen fit the fonts and the layout.
#include "mg_media.h"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <sstream>
#include <stdexcept>

// Test names print the layout by name.
void PrintTo(const mg_layout &l, std::ostream *os) { *os << l.name; }

namespace {

// Reads the whole file as bytes; a missing file yields an empty string.
std::string slurp(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

bool exists(const std::string &path)
{
    FILE *f = fopen(path.c_str(), "rb");
    if (f)
        fclose(f);
    return f != nullptr;
}

// A media folder per layout. CTest runs every test in its own process, so
// the folders are kept in the build tree, keyed by this binary and the
// scores, and made once under a lock.
struct generated {
    // dir is where the media were written, error is empty on success, and audio records whether
    // built-in audio is available.
    std::string dir, error;
    bool audio = false;
};

// Scratch folders of this process, removed when it ends.
struct scratch {
    std::vector<std::string> dirs;
    ~scratch()
    {
        // The error_code overload keeps a failed removal from throwing during static destruction.
        std::error_code ec;
        for (const std::string &d : dirs)
            std::filesystem::remove_all(d, ec);
    }
} scratch_dirs;

std::string fresh_dir()
{
    // mkdtemp replaces the X's in place. The folder is registered for removal when the process
    // exits.
    char tmpl[] = "/tmp/mediagen-test-XXXXXX";
    if (!mkdtemp(tmpl))
        throw std::runtime_error("mkdtemp failed");
    scratch_dirs.dirs.push_back(tmpl);
    return tmpl;
}

// The tunes are the same for every layout: made once.
mg_media build(const mg_layout &L)
{
    // Tunes are built once per process. The layout is built without scores and the cached audio is
    // attached afterwards.
    static const std::vector<mg_file> audio = mg_build_audio(MG_SCORES_DIR);
    mg_media m = mg_build(L, "", false);
    m.msx = audio;
    return m;
}

// The newest write time of this binary and of every score file, in clock ticks. The folder name
// changes whenever either input changes, so stale media are rebuilt.
long long inputs_stamp()
{
    namespace fs = std::filesystem;
    std::error_code ec;
    long long stamp = fs::last_write_time("/proc/self/exe", ec).time_since_epoch().count();
    for (const auto &e : fs::directory_iterator(MG_SCORES_DIR, ec))
        stamp = std::max<long long>(stamp, e.last_write_time(ec).time_since_epoch().count());
    return stamp;
}

// Caches per process in a map keyed by layout name, and across processes by a folder named
// layout-stamp. An exclusive flock serialises processes. Older folders with the same layout prefix
// are removed. The media are written into a .part folder, which is renamed only if no error
// occurred, so an existing g.dir is complete. After a failure g.dir stays absent and the next
// process tries again.
const generated &media_for(const mg_layout &L)
{
    namespace fs = std::filesystem;
    static std::map<std::string, generated> cache;
    auto it = cache.find(L.name);
    if (it != cache.end())
        return it->second;
    generated g;
    g.audio = mg_audio_built_in();
    const std::string root = MG_TEST_CACHE, prefix = L.name + "-";
    g.dir = root + "/" + prefix + std::to_string((unsigned long long)inputs_stamp());
    std::error_code ec;
    fs::create_directories(root, ec);
    int lock = open((root + "/lock").c_str(), O_CREAT | O_RDWR, 0644);
    if (lock >= 0)
        flock(lock, LOCK_EX);
    if (!fs::exists(g.dir)) {
        for (const auto &e : fs::directory_iterator(root, ec))
            if (e.path().filename().string().rfind(prefix, 0) == 0)
                fs::remove_all(e.path(), ec);
        std::string tmp = g.dir + ".part";
        fs::create_directories(tmp, ec);
        try {
            if (!mg_write(tmp, build(L)))
                g.error = "cannot write " + tmp;
        } catch (const std::exception &e) {
            g.error = e.what();
        }
        if (g.error.empty())
            fs::rename(tmp, g.dir, ec);
    }
    // Closing the descriptor releases the flock.
    if (lock >= 0)
        close(lock);
    // The result is cached even on error, so every test of this layout in the process sees the
    // same outcome.
    return cache[L.name] = g;
}

// The index as the game reads it: "%s %d %d" triples up to "end".
struct entry {
    std::string name;
    int offset, size;
};

// Reads triples until "end", a failed scan, or 1000 entries. %31s caps each name at 31 characters.
std::vector<entry> read_index(const std::string &path)
{
    std::vector<entry> out;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return out;
    char name[32];
    int off, size;
    while (out.size() < 1000 && fscanf(f, "%31s %d %d", name, &off, &size) == 3 && strcmp(name, "end") != 0)
        out.push_back({name, off, size});
    fclose(f);
    return out;
}

// Returns the entry's bytes only when its range lies inside the pak, and an empty string
// otherwise. The size_t cast keeps offset + size from overflowing int.
std::string pack_entry(const std::string &dir, const std::string &pack, const std::string &name)
{
    std::string pak = slurp(dir + "/" + pack + ".pak");
    for (const entry &e : read_index(dir + "/" + pack + ".def"))
        if (e.name == name && e.offset >= 0 && e.size >= 0 && (size_t)e.offset + e.size <= pak.size())
            return pak.substr(e.offset, e.size);
    return "";
}

struct sdl_surface {
    SDL_Surface *s = nullptr;
    ~sdl_surface()
    {
        if (s)
            SDL_FreeSurface(s);
    }
};

void decode(const std::string &bytes, sdl_surface *out)
{
    SDL_RWops *rw = SDL_RWFromConstMem(bytes.data(), (int)bytes.size());
    // A freesrc of 1 makes IMG_Load_RW close the RWops itself.
    out->s = rw ? IMG_Load_RW(rw, 1) : nullptr;
}

// Returns the raw pixel value: the palette index for 8-bit surfaces, three bytes assembled
// low-first for 24-bit, and a 16-bit read for any other depth.
Uint32 pixel(SDL_Surface *s, int x, int y)
{
    Uint8 *p = (Uint8 *)s->pixels + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 3: return p[0] | p[1] << 8 | p[2] << 16;
    case 4: return *(Uint32 *)p;
    default: return *(Uint16 *)p;
    }
}

void rgb_at(SDL_Surface *s, int x, int y, int rgb[3])
{
    Uint8 r, g, b;
    SDL_GetRGB(pixel(s, x, y), s->format, &r, &g, &b);
    rgb[0] = r;
    rgb[1] = g;
    rgb[2] = b;
}

// The metrics reader of the game: numbers with "%d", labels skipped by count.
struct metrics {
    // glyph_of maps a character code to its glyph index, and is 0 for unlisted characters; listed
    // holds every code that appears.
    bool ok = false;
    int count = 0;
    unsigned char glyph_of[256] = {};
    std::vector<int> widths;
    std::vector<std::array<int, 4>> rects;
    std::set<int> listed;
};

// Reads like the game: it skips the fixed label lengths of 13, 18, 19 and 18 bytes before the
// count, character, width and rectangle sections. Numbers are read with %d, followed by one
// separator byte. Each listed character is followed by one byte. A count outside 1..255 stops at
// once, and ok is true only if every number parsed.
metrics read_metrics(const std::string &path)
{
    metrics m;
    FILE *f = fopen(path.c_str(), "rb");
    if (!f)
        return m;
    auto skip = [&](int n) {
        for (int i = 0; i < n; i++)
            fgetc(f);
    };
    skip(13);
    if (fscanf(f, "%d", &m.count) != 1 || m.count < 1 || m.count > 255) {
        fclose(f);
        return m;
    }
    skip(18);
    for (int i = 0; i < m.count; i++) {
        int c = fgetc(f);
        fgetc(f);
        // A character listed twice keeps its later index.
        m.glyph_of[c & 255] = (unsigned char)i;
        m.listed.insert(c);
    }
    skip(19);
    bool ok = true;
    for (int i = 0; i < m.count; i++) {
        int w = 0;
        ok &= fscanf(f, "%d", &w) == 1;
        fgetc(f);
        m.widths.push_back(w);
    }
    skip(18);
    for (int i = 0; i < m.count; i++) {
        std::array<int, 4> r{};
        for (int k = 0; k < 4; k++) {
            ok &= fscanf(f, "%d", &r[k]) == 1;
            fgetc(f);
        }
        m.rects.push_back(r);
    }
    fclose(f);
    m.ok = ok;
    return m;
}

struct font_info {
    const char *name;
    int space, row;  // at scale 1, as the game loads them
};
// Space widths and highlight-row offsets at scale 1; row 0 means bravo80 has no highlighted copy.
// The order matches the index used by font(i).
const font_info FONTS[4] = {{"verdana12", 5, 19}, {"verdana10", 4, 16}, {"verdana7", 3, 11}, {"bravo80", 5, 0}};

// Text width as the game measures it: spaces by space width, glyphs w + 1.
int text_width(const metrics &m, int space, const std::string &t)
{
    int w = 0;
    for (unsigned char c : t)
        w += c == ' ' ? space : m.rects[m.glyph_of[c]][2] + 1;
    return w;
}

// The game's word wrap; returns the number of lines, or -1 for a word that
// fits no line.
int wrapped_lines(const metrics &m, int space, const std::string &t, int limit)
{
    // Sums advances until the next one would pass the limit, or a double space forces a break
    // after both spaces. The line then ends at the last space at or before the stop, and the next
    // line starts after it. For example, with "ab cd", 4-wide glyphs, a 2-wide space and a limit
    // of 10, the line stops at 'c', backs up to the space, and gives 2 lines.
    int n = (int)t.size(), g = 0, lines = 0;
    while (g < n) {
        int sum = 0, stop = n;
        for (int i = g; i < n; i++) {
            int adv = t[i] == ' ' ? space : m.rects[m.glyph_of[(unsigned char)t[i]]][2] + 1;
            if (sum + adv > limit) {
                stop = i;
                break;
            }
            sum += adv;
            if (t[i] == ' ' && i + 1 < n && t[i + 1] == ' ') {
                stop = i + 2;
                break;
            }
        }
        int j = n;
        if (stop < n) {
            j = stop;
            while (j > 0 && t[j] != ' ')
                j--;
            // The nearest space lies before this line's start, so the word cannot fit any line.
            if (j < g)
                return -1;
        }
        lines++;
        if (stop >= n)
            break;
        g = j + 1;
    }
    return lines;
}

class Media : public ::testing::TestWithParam<mg_layout> {
protected:
    // SDL video and the JPEG loader are initialised once for the whole suite, before any decode.
    static void SetUpTestSuite()
    {
        SDL_Init(SDL_INIT_VIDEO);
        IMG_Init(IMG_INIT_JPG);
    }
    void SetUp() override
    {
        // Builds or reuses this layout's folder; a build error fails the test before any check
        // runs.
        const generated &g = media_for(GetParam());
        ASSERT_EQ(g.error, "");
        dir = g.dir;
        audio = g.audio;
    }
    metrics font(int i) { return read_metrics(dir + "/" + FONTS[i].name + ".txt"); }
    std::string dir;
    bool audio = false;
};

const char *PICTURES[] = {"loading.jpg", "intro.jpg", "ja.bmp", "verdana12.bmp", "verdana7.bmp", "verdana10.bmp",
    "bravo80.bmp", "particle.bmp", "gra.jpg", "areyou.jpg", "bad.jpg", "level.jpg", "klocki.jpg", "klocki2.jpg",
    "klocki3.jpg", "klocki4.jpg", "klocki5.jpg", "klocki6.jpg", "klocki7.jpg", "klocki8.jpg", "1.jpg", "2.jpg", "3.jpg",
    "4.jpg", "5.jpg", "6.jpg", "7.jpg", "8.jpg", "end1.jpg", "end2.jpg", "end3.jpg", "end4.jpg"};
// The sounds are checked only when audio is built in; the pictures are always checked.
const char *SOUNDS[] = {"intro.mod", "tl_gra.mod", "tl_gra2.mod", "tl_gra3.mod", "tl_gra4.mod", "tl_gra5.mod",
    "tl_1.wav", "tl_2.wav", "level.wav", "level_n.wav", "maybe.wav", "tl_end.wav"};

TEST_P(Media, EveryCatalogueFileIsInItsPackOrFolder)
{
    std::set<std::string> gfx, msx;
    for (const entry &e : read_index(dir + "/gfx.def"))
        gfx.insert(e.name);
    for (const entry &e : read_index(dir + "/msx.def"))
        msx.insert(e.name);
    for (const char *p : PICTURES)
        EXPECT_TRUE(gfx.count(p)) << p;
    if (audio) {
        for (const char *p : SOUNDS)
            EXPECT_TRUE(msx.count(p)) << p;
    }
    for (const char *f : {"verdana12.txt", "verdana10.txt", "verdana7.txt", "bravo80.txt", "config.tll"})
        EXPECT_TRUE(exists(dir + "/" + f)) << f;
    // The player's files are made by the game, never shipped.
    EXPECT_FALSE(exists(dir + "/opt.tll"));
    EXPECT_FALSE(exists(dir + "/cont.tll"));
}

TEST_P(Media, PackIndexesDescribeTheirPacksExactly)
{
    for (const char *pack : {"gfx", "msx"}) {
        std::string def = slurp(dir + "/" + pack + ".def");
        ASSERT_GE(def.size(), 5u);
        // The index must end with the "end 0 0" terminator line that the reader stops at.
        EXPECT_EQ(def.substr(def.size() - 8), "end 0 0\n") << pack;
        size_t pak = slurp(dir + "/" + pack + ".pak").size(), at = 0;
        std::set<std::string> names;
        for (const entry &e : read_index(dir + "/" + pack + ".def")) {
            // Entries must be contiguous and non-empty; with the final total equal to the pak
            // size, there are no gaps, overlaps or trailing bytes.
            EXPECT_EQ((size_t)e.offset, at) << e.name;
            EXPECT_GT(e.size, 0) << e.name;
            EXPECT_LE(e.name.size(), 31u);
            EXPECT_TRUE(names.insert(e.name).second) << "twice: " << e.name;
            at += e.size;
        }
        EXPECT_EQ(at, pak) << pack;
    }
}

TEST_P(Media, ConfigDescribesTheLayout)
{
    const mg_layout &L = GetParam();
    FILE *f = fopen((dir + "/config.tll").c_str(), "rb");
    ASSERT_TRUE(f);
    int v[4] = {};
    // config.tll holds four integers: kind, scale, width and height.
    EXPECT_EQ(fscanf(f, "%d %d %d %d", &v[0], &v[1], &v[2], &v[3]), 4);
    fclose(f);
    EXPECT_EQ(v[0], L.kind);
    EXPECT_EQ(v[1], L.s);
    EXPECT_EQ(v[2], L.w);
    EXPECT_EQ(v[3], L.h);
}

TEST_P(Media, PicturesDecodeAtTheSizeTheirUseNeeds)
{
    const mg_layout &L = GetParam();
    const int s = L.s, C = 24 * s;
    for (const char *name : PICTURES) {
        SCOPED_TRACE(name);
        sdl_surface pic;
        decode(pack_entry(dir, "gfx", name), &pic);
        ASSERT_TRUE(pic.s) << IMG_GetError();
        int w = pic.s->w, h = pic.s->h;
        std::string n = name;
        // The end2.jpg strip must be 16*s wide and full height.
        if (n == "end2.jpg") {
            EXPECT_EQ(w, 16 * s);
            EXPECT_EQ(h, L.h);
        } else if (n == "end3.jpg" || n == "end4.jpg") {
            // Drawn at the top-left; must leave the right border strip uncovered.
            EXPECT_LE(w, L.end_strip_x());
            EXPECT_GE(w, L.end_strip_x() - 16 * s);
            EXPECT_EQ(h, L.h);
        } else if (n.find("klocki") == 0) {
            EXPECT_EQ(w % C, 0);
            EXPECT_EQ(h % C, 0);
            EXPECT_GE((w / C) * (h / C), 21);
        } else if (n == "ja.bmp") {
            EXPECT_EQ(w % C, 0);
            EXPECT_EQ(h % C, 0);
            EXPECT_GE((w / C) * (h / C), 20);
        } else if (n == "particle.bmp") {
            EXPECT_EQ(w % (5 * s), 0);
            EXPECT_EQ(h % (5 * s), 0);
            EXPECT_GE((w / (5 * s)) * (h / (5 * s)), 6);
        } else if (n.size() == 5 && n[0] >= '1' && n[0] <= '8') {
            EXPECT_EQ(w, 240 * s);
            EXPECT_EQ(h, 240 * s);
        } else if (n.find(".bmp") == std::string::npos) {
            EXPECT_EQ(w, L.w);
            EXPECT_EQ(h, L.h);
        }
        bool bmp = n.find(".bmp") != std::string::npos;
        if (bmp) {
            ASSERT_EQ(pic.s->format->BitsPerPixel, 8);
            ASSERT_TRUE(pic.s->format->palette);
        } else {
            EXPECT_GE(pic.s->format->BitsPerPixel, 24);
        }
    }
}

// The colour key is the palette index of the top-left pixel; no opaque
// pixel may share its colour, also once a 16-bit display has folded them.
TEST_P(Media, PalettisedPicturesHaveAKeyNoOpaquePixelShares)
{
    for (const char *name :
        {"ja.bmp", "particle.bmp", "icon.bmp", "verdana12.bmp", "verdana10.bmp", "verdana7.bmp", "bravo80.bmp"}) {
        SCOPED_TRACE(name);
        sdl_surface pic;
        decode(pack_entry(dir, "gfx", name), &pic);
        ASSERT_TRUE(pic.s);
        ASSERT_EQ(pic.s->format->BitsPerPixel, 8);
        SDL_Palette *pal = pic.s->format->palette;
        // The key is the palette index of the top-left pixel.
        Uint8 key = *(Uint8 *)pic.s->pixels;
        auto folded = [&](int i) {
            SDL_Color c = pal->colors[i];
            // Packs the colour to RGB565. For example, red values 0x08 and 0x0F both become 1, so
            // palette entries that differ can still collide on a 16-bit display.
            return (c.r >> 3) << 11 | (c.g >> 2) << 5 | (c.b >> 3);
        };
        int opaque = 0;
        for (int y = 0; y < pic.s->h; y++)
            for (int x = 0; x < pic.s->w; x++) {
                Uint8 i = (Uint8)pixel(pic.s, x, y);
                if (i == key)
                    continue;
                opaque++;
                ASSERT_NE(folded(i), folded(key)) << "at " << x << "," << y;
            }
        // At least one non-key pixel proves the picture is not blank.
        EXPECT_GT(opaque, 0);
    }
}

// Frames of the colour-keyed sheets, and the window's icon (32 pixels on every
// layout): transparent corners, a body in the middle.
TEST_P(Media, KeyedFramesAndTheIconAreDrawnOnTheKey)
{
    const int s = GetParam().s;
    struct sheet {
        const char *name;
        int frame, count;
    } sheets[] = {{"ja.bmp", 24 * s, 20}, {"particle.bmp", 5 * s, 6}, {"icon.bmp", 32, 1}};
    for (const sheet &sh : sheets) {
        SCOPED_TRACE(sh.name);
        sdl_surface pic;
        decode(pack_entry(dir, "gfx", sh.name), &pic);
        ASSERT_TRUE(pic.s);
        Uint8 key = *(Uint8 *)pic.s->pixels;
        int across = pic.s->w / sh.frame;
        EXPECT_EQ(pic.s->w % sh.frame, 0);
        EXPECT_GE(across * (pic.s->h / sh.frame), sh.count);
        for (int f = 0; f < sh.count; f++) {
            // Frames run left to right, then down. Each frame's two opposite corners must be the
            // key colour, and its centre must not be.
            int fx = (f % across) * sh.frame, fy = (f / across) * sh.frame, last = sh.frame - 1;
            EXPECT_EQ(pixel(pic.s, fx, fy), key) << "frame " << f;
            EXPECT_EQ(pixel(pic.s, fx + last, fy + last), key) << "frame " << f;
            EXPECT_NE(pixel(pic.s, fx + sh.frame / 2, fy + sh.frame / 2), key) << "frame " << f;
        }
    }
}

// Mean colour distance of two cell frames of a sheet.
double frame_distance(SDL_Surface *s, int C, int a, int b)
{
    // Frame a is at column a % across and row a / across, where across = width / C.
    int ax = (a % (s->w / C)) * C, ay = (a / (s->w / C)) * C;
    int bx = (b % (s->w / C)) * C, by = (b / (s->w / C)) * C;
    double sum = 0;
    for (int y = 0; y < C; y++)
        for (int x = 0; x < C; x++) {
            int p[3], q[3];
            rgb_at(s, ax + x, ay + y, p);
            rgb_at(s, bx + x, by + y, q);
            sum += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]);
        }
    // The mean absolute channel difference per pixel, on a 0..255 scale.
    return sum / (C * C * 3);
}

// Frame k-1 shows cell code k: every code looks different, except that
// the two ends of a teleport pair look alike.
TEST_P(Media, CellFramesTellEveryCodeApartAndPairTheTeleports)
{
    const int C = 24 * GetParam().s;
    for (const char *name : {"klocki.jpg", "klocki2.jpg", "klocki3.jpg", "klocki4.jpg", "klocki5.jpg", "klocki6.jpg",
             "klocki7.jpg", "klocki8.jpg"}) {
        SCOPED_TRACE(name);
        sdl_surface pic;
        decode(pack_entry(dir, "gfx", name), &pic);
        ASSERT_TRUE(pic.s);
        for (int a = 0; a < 21; a++)
            for (int b = a + 1; b < 21; b++) {
                // Frames 15 and 18, 16 and 19, and 17 and 20 (codes 16/19, 17/20 and 18/21) are
                // teleport pairs. They must differ by under 3, while every other pair must differ
                // by over 4.
                bool pair = a >= 15 && b - a == 3;
                double d = frame_distance(pic.s, C, a, b);
                if (pair)
                    EXPECT_LT(d, 3.0) << "codes " << a + 1 << " and " << b + 1;
                else
                    EXPECT_GT(d, 4.0) << "codes " << a + 1 << " and " << b + 1;
            }
    }
}

TEST_P(Media, MetricsParseAndEveryGlyphLiesInItsBitmap)
{
    const int s = GetParam().s;
    for (int i = 0; i < 4; i++) {
        SCOPED_TRACE(FONTS[i].name);
        metrics m = font(i);
        ASSERT_TRUE(m.ok);
        sdl_surface pic;
        decode(pack_entry(dir, "gfx", std::string(FONTS[i].name) + ".bmp"), &pic);
        ASSERT_TRUE(pic.s);
        // Every printable ASCII character, 32..126, must be listed.
        for (int c = 32; c < 127; c++)
            EXPECT_TRUE(m.listed.count(c)) << "character " << c;
        // Unknown characters draw glyph 0: it must be a visible glyph.
        EXPECT_GT(m.rects[0][2], 0);
        // The highlighted copy of each glyph sits row * s pixels below it.
        const int row = FONTS[i].row * s;
        for (int g = 0; g < m.count; g++) {
            const auto &r = m.rects[g];
            EXPECT_EQ(m.widths[g], r[2]);
            EXPECT_GE(r[0], 0);
            EXPECT_GE(r[1], 0);
            EXPECT_GT(r[3], 0);
            EXPECT_LE(r[0] + r[2], pic.s->w);
            if (row > 0) {
                // The highlighted copy is one row lower and must not bleed into the next.
                EXPECT_LE(r[3], row);
                EXPECT_LE(r[1] + row + r[3], pic.s->h);
            } else {
                EXPECT_LE(r[1] + r[3], pic.s->h);
            }
        }
        if (row > 0) {
            // The highlighted copy looks different from the normal one.
            const auto &r = m.rects[m.glyph_of['A']];
            int differ = 0;
            for (int y = 0; y < r[3]; y++)
                for (int x = 0; x < r[2]; x++)
                    differ += pixel(pic.s, r[0] + x, r[1] + y) != pixel(pic.s, r[0] + x, r[1] + row + y);
            // At least a tenth of 'A''s pixels must change between the normal and the highlighted
            // copy.
            EXPECT_GT(differ, r[2] * r[3] / 10);
        }
    }
}

// The texts the screens draw fit their places with these fonts.
TEST_P(Media, ScreenTextsFitTheLayout)
{
    const mg_layout &L = GetParam();
    const int s = L.s;
    metrics v12 = font(0), v10 = font(1), v7 = font(2), b80 = font(3);
    ASSERT_TRUE(v12.ok && v10.ok && v7.ok && b80.ok);
    // Space widths are the scale-1 values of FONTS times s.
    auto w12 = [&](const char *t) { return text_width(v12, 5 * s, t); };
    auto w10 = [&](const char *t) { return text_width(v10, 4 * s, t); };

    for (const char *e : {"New game", "Continue", "How to play", "Options", "Credits", "Exit"})
        EXPECT_LE(L.menu_x() + w12(e), L.w) << e;
    for (const char *q : {"ARE YOU SURE???", "Restart level", "Save & Quit", "Your saved game", "will be lost."})
        EXPECT_LE(w12(q), L.w) << q;

    // Options: labels end before the "<" control and the switch value.
    const int X = L.tall600() ? 80 * s : 36 * s;
    // The option labels must stay under 72*s, the "<" under 22*s, and one digit under 18*s.
    EXPECT_LT(w10("Music Vol:"), 72 * s);
    EXPECT_LT(w10("Sfx Vol:"), 72 * s);
    EXPECT_LT(w10("<"), 22 * s);
    EXPECT_LT(w10("8"), 18 * s);
    if (L.tall600()) {
        EXPECT_LT(X + w10("FullScreen:"), 168 * s);
    } else {
        EXPECT_LT(X + w10("Fade effects"), 130 * s);
    }

    // In-game buttons of the portrait panel share their rows without touching.
    if (L.portrait()) {
        // The left button's end must come before the start of its right-aligned partner, which
        // begins at L.w minus the partner's width.
        EXPECT_LT(s + w10("Restart"), L.w - w10("Save&Quit"));
        EXPECT_LT(s + w10("Undo"), L.w - w10("Sound Off"));
    }
    if (L.tall600()) {
        EXPECT_LE(310 * s + w10("Save&Quit"), L.w);
    }

    // How-to-play pages end above the prompt at y = 180.
    const char *page1 =
        "Your aim is to clear all the cells. You begin each level on the cell \"start\" and finish on the cell "
        "\"goal\". You can enter the field \"goal\" only after destroying all cells on the board. The number "
        "you can see on some cells shows how many times you must visit it to destroy the cell. (eg. leaving "
        "the cell with the number \"4\" makes it turn into \"3\"). On some cells you can see the arrows.  ";
    const char *page2 =
        "When you are in the \"arrow cell\" you can move only in the direction the arrow shows. When you leave "
        "that cell it will be destroyed. The last type of cells are teleports, which are in pairs - one of it "
        "will immediately send you to the second teleport cell (they work only once).";
    // The text block edges and top are the same origins the menu mock uses; the wrap width is
    // right - left.
    const int left = L.tall600() ? 80 * s : 30 * s, right = L.tall600() ? 310 * s : 180 * s;
    const int top = L.tall600() ? 40 * s : 4 * s;
    for (const char *page : {page1, page2}) {
        int lines = wrapped_lines(v7, 3 * s, page, right - left);
        ASSERT_GT(lines, 0);
        // Lines are 12*s apart and the last is 11*s tall. For example, at s=1 with top 4, 14 lines
        // end at 4 + 156 + 11 = 171.
        EXPECT_LE(top + (lines - 1) * 12 * s + 11 * s, 180 * s) << lines << " lines";
    }
    // The double spaces in the keys text force line breaks. This text wraps across the whole width
    // to the right of left.
    int keys = wrapped_lines(v7, 3 * s,
        "Keys:  ----------------     Hard1 - restart  Hard2 - minimize game  Hard3 - "
        "save&quit  Hard4 - sound off",
        L.w - left);
    EXPECT_LE(top + (keys - 1) * 12 * s + 11 * s, 180 * s);
    EXPECT_LE(text_width(v7, 3 * s, "Click on the screen or press any"), L.w);

    // The level number, centred at y = 120.
    EXPECT_LE(text_width(b80, 5 * s, "80"), L.w);
    // The top of the number is at 120*s, so the height of '8' must fit below it within the screen.
    EXPECT_LE(120 * s + b80.rects[b80.glyph_of['8']][3], L.h);
}

TEST_P(Media, SameArgumentsGiveTheSameBytes)
{
    const mg_layout &L = GetParam();
    // The desktop run is a complete second run, music and sounds included.
    std::string again = fresh_dir();
    // Rebuilds into a fresh folder and compares the bytes. The desktop layout rebuilds its audio
    // from the scores; the others reuse the cached tunes.
    ASSERT_TRUE(mg_write(again, L.name == "desktop" ? mg_build(L, MG_SCORES_DIR, false) : build(L)));
    for (const char *f : {"gfx.pak", "gfx.def", "msx.pak", "msx.def", "verdana12.txt", "verdana10.txt", "verdana7.txt",
             "bravo80.txt", "config.tll"})
        EXPECT_TRUE(slurp(dir + "/" + f) == slurp(again + "/" + f)) << f;
}

// One instance runs per entry of MG_LAYOUTS, named after the layout.
INSTANTIATE_TEST_SUITE_P(Layouts, Media, ::testing::ValuesIn(MG_LAYOUTS),
    [](const ::testing::TestParamInfo<mg_layout> &i) { return i.param.name; });

TEST(Metrics, LabelsHaveTheLengthsTheReaderSkips)
{
    // A reader that skips 13, 18, 19 and 18 bytes gets back what was written.
    std::vector<unsigned char> chars{'?', 'A', ' ', '7'};
    // The last rectangle has a non-zero y, so a reader that confuses the fields would fail the
    // comparison.
    std::vector<mg_glyph_rect> rects{{1, 0, 5, 11}, {7, 0, 6, 11}, {14, 0, 3, 11}, {18, 22, 12, 11}};
    std::string path = fresh_dir() + "/m.txt";
    std::string text = mg_metrics_text(chars, rects);
    ASSERT_TRUE(mg_write_file(path, text.data(), text.size()));
    metrics m = read_metrics(path);
    ASSERT_TRUE(m.ok);
    EXPECT_EQ(m.count, 4);
    EXPECT_EQ(m.glyph_of['A'], 1);
    EXPECT_EQ(m.glyph_of[' '], 2);
    EXPECT_EQ(m.glyph_of['7'], 3);
    EXPECT_EQ(m.widths, (std::vector<int>{5, 6, 3, 12}));
    EXPECT_EQ(m.rects[3], (std::array<int, 4>{18, 22, 12, 11}));
}

TEST(Pack, RefusesNamesTheIndexCannotHold)
{
    mg_bytes pak;
    std::string def;
    // "end" would end the index early, a space would split the name in the reader's scan, and 32
    // characters exceed the %31s limit.
    EXPECT_FALSE(mg_pack({{"end", {1}}}, &pak, &def));
    EXPECT_FALSE(mg_pack({{"two words", {1}}}, &pak, &def));
    EXPECT_FALSE(mg_pack({{std::string(32, 'a'), {1}}}, &pak, &def));
    ASSERT_TRUE(mg_pack({{"a.jpg", {1, 2}}, {"b.bmp", {3}}}, &pak, &def));
    EXPECT_EQ(def, "a.jpg 0 2\nb.bmp 2 1\nend 0 0\n");
    EXPECT_EQ(pak, (mg_bytes{1, 2, 3}));
}

TEST(Cli, WritesTheNamedLayoutAndRejectsBadArguments)
{
    std::string out = fresh_dir();
    // Positional kind, scale, width and height must match the library's "square" layout byte for
    // byte in gfx.pak. config.tll has no trailing newline.
    std::string cmd = std::string(MEDIAGEN_EXE) + " " + out + " 1 1 240 240 --no-audio 2>/dev/null";
    ASSERT_EQ(system(cmd.c_str()), 0);
    EXPECT_EQ(slurp(out + "/config.tll"), "1 1 240 240");
    mg_layout sq;
    ASSERT_TRUE(mg_layout_named("square", &sq));
    std::string lib = fresh_dir();
    ASSERT_TRUE(mg_write(lib, mg_build(sq, "", false)));
    EXPECT_TRUE(slurp(out + "/gfx.pak") == slurp(lib + "/gfx.pak"));
    // An unknown layout name and a short list of numbers must each exit non-zero.
    EXPECT_NE(system((std::string(MEDIAGEN_EXE) + " " + out + " --layout moon 2>/dev/null").c_str()), 0);
    EXPECT_NE(system((std::string(MEDIAGEN_EXE) + " " + out + " 1 2 240 2>/dev/null").c_str()), 0);
}

}  // namespace
