// Resource packs: reading the index, finding entries, reading bytes, and loading from them.
#include "core/pack.h"

#include <sys/resource.h>
#include <unistd.h>

#include <memory>

#include "render/sprite.h"
#include "render_support.h"

namespace {

class Pack : public ::testing::Test {
protected:
    temp_dir tmp;
    std::string dir = tmp.path;
    std::unique_ptr<pack> p = std::make_unique<pack>();

    int open_index(const std::string &def)
    {
        write_file(dir + "t.def", def);
        pack_open(*p, dir, "t.pak", "t.def");
        return p->count;
    }
};

std::string entries(int n, const char *prefix = "f")
{
    std::string s;
    for (int i = 0; i < n; i++)
        s += prefix + std::to_string(i) + " " + std::to_string(i * 10) + " 10\n";
    return s;
}

TEST_F(Pack, TheIndexEndsAtEndOrAfterAThousandEntries)
{
    struct {
        const char *what;
        std::string def;
        int count;
    } cases[] = {
        {"end first", "end 0 0\n", 0},
        {"end without numbers", "end", 0},
        {"one entry", "a.jpg 0 10\nend 0 0\n", 1},
        {"spread over lines", "a.jpg\t0\r\n10 b.bmp 10 5 end", 2},
        {"end cannot be stored", "a 0 1 end 5 5 b 1 1\n", 1},
        {"a thousand without end", entries(1000), 1000},
        {"more than a thousand", entries(1005) + "end 0 0", 1000},
        {"three without end", entries(3), 1000},
    };
    for (auto &c : cases)
        EXPECT_EQ(open_index(c.def), c.count) << c.what;

    EXPECT_STREQ(p->names[2], "f2");  // the last case: three entries, then empty names
    EXPECT_EQ(p->offsets[2], 20);
    EXPECT_STREQ(p->names[3], "");
    EXPECT_EQ(p->sizes[999], 0);
    EXPECT_EQ(p->pak_path, dir + "t.pak");

    open_index("a.jpg\t0\r\n10 b.bmp 10 5 end");
    EXPECT_STREQ(p->names[1], "b.bmp");
    EXPECT_EQ(p->offsets[1], 10);
    EXPECT_EQ(p->sizes[1], 5);
}

TEST_F(Pack, BadEntriesAreReportedAndLeftOut)
{
    std::string name31(31, 'n'), name32(32, 'm'), name300(300, 'x');
    struct {
        std::string entry;
        bool kept;
    } cases[] = {
        {name31 + " 0 4", true},
        {name32 + " 0 4", false},
        {name300 + " 0 4", false},
        {"neg_offset -1 4", false},
        {"neg_size 0 -4", false},
        {"empty 7 0", true},
        {std::string("end\0x 0 4", 9), false},  // read as "end" where names are compared
        {std::string("a.jpg\0b 0 4", 11), false},
    };
    for (auto &c : cases) {
        testing::internal::CaptureStderr();
        int count = open_index("first 0 1\n" + c.entry + "\nlast 1 1\nend 0 0\n");
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(count, c.kept ? 3 : 2) << c.entry.substr(0, 40);
        EXPECT_STREQ(p->names[1], c.kept ? c.entry.substr(0, c.entry.find(' ')).c_str() : "last");
        if (c.kept) {
            EXPECT_EQ(err, "");
        } else {
            EXPECT_EQ(err.rfind("Bad entry in " + dir + "t.def: ", 0), 0u) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        }
    }
}

TEST_F(Pack, FindComparesExactlyAndFallsBackToTheLastEntry)
{
    open_index("A.bmp 0 1 a.bmp 1 1 x 2 1 z 3 1 end");
    struct {
        const char *name;
        int index;
    } cases[] = {{"A.bmp", 0}, {"a.bmp", 1}, {"x", 2}, {"z", 3}, {"Z", 3}, {"nope", 3}, {"", 3}};
    for (auto c : cases)
        EXPECT_EQ(pack_find(*p, c.name), c.index) << c.name;

    open_index("only.jpg 0 1 end");
    EXPECT_EQ(pack_find(*p, "only.jpg"), 0);
    EXPECT_EQ(pack_find(*p, "anything"), 0);

    open_index("end");
    EXPECT_EQ(pack_find(*p, "anything"), -1);
}

TEST_F(Pack, ReadGivesOnlyBytesFromInsideThePack)
{
    write_file(dir + "t.pak", "HELLOworld!!");
    open_index("hello 0 5\nworld 5 5\nall 0 12\nempty 12 0\n"
               "past 10 3\nbeyond 20 1\nhuge 2000000000 2000000000\nend");
    struct {
        const char *name;
        const char *bytes;  // nullptr: no buffer
    } cases[] = {{"hello", "HELLO"}, {"world", "world"}, {"all", "HELLOworld!!"}, {"empty", ""}, {"past", nullptr},
        {"beyond", nullptr}, {"huge", nullptr}};
    for (auto c : cases) {
        int size = -1;
        unsigned char *bytes = pack_read(*p, c.name, &size);
        if (!c.bytes) {
            EXPECT_EQ(bytes, nullptr) << c.name;
            EXPECT_EQ(size, 0) << c.name;
            EXPECT_NE(std::string(SDL_GetError()).find("outside"), std::string::npos);
            continue;
        }
        ASSERT_NE(bytes, nullptr) << c.name;
        EXPECT_EQ(std::string((char *)bytes, size), c.bytes);
        free(bytes);
    }

    ::remove((dir + "t.pak").c_str());
    int size = -1;
    EXPECT_EQ(pack_read(*p, "hello", &size), nullptr);
    EXPECT_EQ(size, 0);

    // Only a regular file is a pack: a folder read as nothing, a FIFO blocked for ever.
    ASSERT_EQ(mkdir((dir + "t.pak").c_str(), 0755), 0);
    EXPECT_EQ(pack_read(*p, "hello", &size), nullptr);
    EXPECT_NE(std::string(SDL_GetError()).find("Couldn't open"), std::string::npos) << SDL_GetError();
    ASSERT_EQ(rmdir((dir + "t.pak").c_str()), 0);
    ASSERT_EQ(mkfifo((dir + "t.pak").c_str(), 0644), 0);
    EXPECT_EQ(pack_read(*p, "hello", &size), nullptr);
    EXPECT_NE(std::string(SDL_GetError()).find("Couldn't open"), std::string::npos) << SDL_GetError();
    ::remove((dir + "t.pak").c_str());

    open_index("end");
    EXPECT_EQ(pack_read(*p, "hello", &size), nullptr);
}

// The death tests re-run in a child that exits without clean-up: fixed paths, no temp folders.
TEST(PackDeath, AMissingIndexEndsTheProgramAsAFailure)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto p = std::make_unique<pack>();
    EXPECT_EXIT(pack_open(*p, "/nonexistent/trellune/media/", "msx.pak", "msx.def"), testing::ExitedWithCode(1),
        "^Couldn't load /nonexistent/trellune/media/msx.def: No such file or directory\n$");
}

// Runs body in the death test's child with 64 MiB of address space beyond what
// the child uses now.
template <class F> void with_little_memory(F body)
{
#if !defined(__SANITIZE_ADDRESS__)
    long pages = 0;
    FILE *statm = fopen("/proc/self/statm", "r");
    if (!statm || fscanf(statm, "%ld", &pages) != 1)
        exit(6);
    fclose(statm);
    rlimit limit;
    limit.rlim_cur = limit.rlim_max = (rlim_t)pages * sysconf(_SC_PAGESIZE) + (64 << 20);
    setrlimit(RLIMIT_AS, &limit);
#endif
    body();
}

// ASan's shadow memory fits no such limit: its allocator is told instead to fail
// any block over 64 MiB, and says so. The death test's child is the program
// started anew, so it reads these options; the parent's are put back afterwards.
#if defined(__SANITIZE_ADDRESS__)
#define NOTHING_BUT_ASANS_WARNING "^(==[0-9]+==WARNING: AddressSanitizer failed to allocate 0x[0-9a-f]+ bytes\n)?$"
#else
#define NOTHING_BUT_ASANS_WARNING "^$"
#endif
struct little_memory_options {
#if defined(__SANITIZE_ADDRESS__)
    std::string old;
    bool had;
    little_memory_options()
    {
        const char *v = getenv("ASAN_OPTIONS");
        had = v != nullptr;
        old = v ? v : "";
        std::string more = "allocator_may_return_null=1:max_allocation_size_mb=64";
        setenv("ASAN_OPTIONS", (had ? old + ":" + more : more).c_str(), 1);
    }
    ~little_memory_options()
    {
        if (had)
            setenv("ASAN_OPTIONS", old.c_str(), 1);
        else
            unsetenv("ASAN_OPTIONS");
    }
#endif
};

// A sparse file of `size` NUL bytes.
void write_zeros(const std::string &path, off_t size)
{
    FILE *f = fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(ftruncate(fileno(f), size), 0);
    fclose(f);
}

TEST(PackDeath, NoMemoryForAnEntryEndsTheProgramWithStatusTwo)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    [[maybe_unused]] little_memory_options options;
    // A sparse pack with one 512 MiB entry, read with the address space cut short.
    std::string dir = TEST_BUILD_DIR "/";
    std::string pak = dir + "pack_oom.pak";
    write_zeros(pak, 600 << 20);
    write_file(dir + "pack_oom.def", "big 0 536870912 end");
    auto p = std::make_unique<pack>();
    pack_open(*p, dir, "pack_oom.pak", "pack_oom.def");
    EXPECT_EXIT(with_little_memory([&] {
        int size;
        pack_read(*p, "big", &size);
        fprintf(stderr, "read it");
        exit(5);
    }),
        testing::ExitedWithCode(2), NOTHING_BUT_ASANS_WARNING);
    ::remove(pak.c_str());
    ::remove((dir + "pack_oom.def").c_str());
}

TEST(PackDeath, AnEndlessNameIsNotKeptInMemory)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    [[maybe_unused]] little_memory_options options;
    // An index of 80 MiB of NUL bytes is one token, more than the memory the reader has;
    // it is one bad entry, and past the end of the file the other 999 read as empty.
    std::string dir = TEST_BUILD_DIR "/";
    write_zeros(dir + "pack_nul.def", 80 << 20);
    EXPECT_EXIT(with_little_memory([&] {
        auto p = std::make_unique<pack>();
        pack_open(*p, dir, "pack_nul.pak", "pack_nul.def");
        exit(p->count == 999 ? 0 : 3);
    }),
        testing::ExitedWithCode(0), "Bad entry in");
    ::remove((dir + "pack_nul.def").c_str());
}

// Pictures come from the pack when it has entries, and from loose files when it has none.
class PackPictures : public Pack {
protected:
    void SetUp() override
    {
        open_test_video();
        save_palettised_bmp(dir + "red.bmp", 3, 2, std::vector<Uint8>(6, 0), {{255, 0, 0, 0}});
        save_palettised_bmp(dir + "green.bmp", 5, 4, std::vector<Uint8>(20, 0), {{0, 255, 0, 0}});
        std::string red = read_file(dir + "red.bmp"), green = read_file(dir + "green.bmp");
        write_file(dir + "gfx.pak", "pad" + red + green);
        red_size = red.size();
        green_size = green.size();
        write_file(dir + "gfx.def",
            "red.bmp 3 " + std::to_string(red_size) + "\ngreen.bmp " + std::to_string(3 + red_size) + " " +
                std::to_string(green_size) + "\nend\n");
        pack_open(gfx_pack, dir, "gfx.pak", "gfx.def");
        ::remove((dir + "red.bmp").c_str());  // only the pack holds the pictures now
        ::remove((dir + "green.bmp").c_str());
    }
    void TearDown() override { gfx_pack.count = 0; }
    size_t red_size = 0, green_size = 0;
};

TEST_F(PackPictures, NamesLoadTheirEntryAndUnknownNamesTheLast)
{
    sprite s;
    EXPECT_EQ(s.Load(dir.c_str(), "green.bmp", true), 0);
    EXPECT_EQ(s.image_w, 5);
    EXPECT_EQ(s.Load(dir.c_str(), "red.bmp", true), 0);
    EXPECT_EQ(s.image_w, 3);

    testing::internal::CaptureStderr();
    EXPECT_EQ(s.Load(dir.c_str(), "unknown.bmp", true), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s.image_w, 5);

    // A last entry one byte past the end of the pack: reported, and the old image stays.
    write_file(dir + "gfx.def",
        "red.bmp 3 " + std::to_string(red_size) + " cut.bmp 3 " + std::to_string(red_size + green_size + 1) + " end");
    pack_open(gfx_pack, dir, "gfx.pak", "gfx.def");
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.Load(dir.c_str(), "unknown.bmp", true), -1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Couldn't load unknown.bmp: ", 0), 0u) << err;
    EXPECT_EQ(s.image_w, 5);

    write_file(dir + "gfx.def", "red.bmp 3 1 green.bmp 0 0 end");
    pack_open(gfx_pack, dir, "gfx.pak", "gfx.def");
    testing::internal::CaptureStderr();
    s.Load(dir.c_str(), "red.bmp", false);  // one byte is no picture
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.rfind("Couldn't load red.bmp: ", 0), 0u) << err;
}

TEST_F(PackPictures, AMissingPakIsReportedLikeABadPicture)
{
    ::remove((dir + "gfx.pak").c_str());
    sprite s;
    testing::internal::CaptureStderr();
    EXPECT_EQ(s.Load(dir.c_str(), "green.bmp", false), -1);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err, "Couldn't load green.bmp: Couldn't open " + dir + "gfx.pak\n");
}

TEST_F(PackPictures, AnEmptyIndexLoadsLooseFiles)
{
    write_file(dir + "gfx.def", "end 0 0");
    pack_open(gfx_pack, dir, "gfx.pak", "gfx.def");
    save_palettised_bmp(dir + "blue.bmp", 7, 1, std::vector<Uint8>(7, 0), {{0, 0, 255, 0}});
    sprite s;
    EXPECT_EQ(s.Load(dir.c_str(), "blue.bmp", false), 0);
    EXPECT_EQ(s.image_w, 7);
}

}  // namespace
