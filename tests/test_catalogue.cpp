// The start-up catalogue: which file goes into which object, with which options.
#include "assets/catalogue.h"

#include "audio/audio.h"
#include "core/pack.h"
#include "core/settings.h"
#include "core/state.h"
#include "render/font.h"
#include "render_support.h"

namespace {

// Every picture in the type its name says, each of its own width so that the test
// sees which file went where.
const char *const pictures[] = {"loading.jpg", "intro.jpg", "ja.bmp", "verdana12.bmp", "verdana7.bmp", "verdana10.bmp",
    "bravo80.bmp", "particle.bmp", "gra.jpg", "areyou.jpg", "bad.jpg", "level.jpg", "klocki.jpg", "end1.jpg",
    "end2.jpg", "end3.jpg", "end4.jpg"};

// Maps a picture's name to 10 plus its place in `pictures`, so "loading.jpg" is 10 wide, "ja.bmp"
// 12 and "end4.jpg" 26, and any other name gives -1. Reading a loaded object's image_w back
// through this shows which file went into it.
int width_of(const std::string &name)
{
    for (size_t i = 0; i < std::size(pictures); i++)
        if (name == pictures[i])
            return 10 + (int)i;
    return -1;
}

// One glyph 'a', 5 wide.
const char *metrics = "Glyph count: 1.................."
                      "a ..................."
                      "5 .................."
                      "0 0 5 3 ";

// Each test gets a fresh temporary folder as media_path, holding every picture, the four font
// metric files and two pack definitions, with both pack counts set to zero before and after the
// test.
class Catalogue : public ::testing::Test {
protected:
    temp_dir tmp;
    // `tmp` is declared first, so it already exists when `dir` copies its path; members are built
    // in the order they are declared.
    std::string dir = tmp.path;

    void SetUp() override
    {
        open_test_video();
        media_path = dir;
        // The font spaces and row heights expected below are checked with this scale in force.
        settings.scale = 2;
        for (const char *name : pictures) {
            int w = width_of(name);
            // Index 0 (the top-left pixel) blue, the rest white.
            std::vector<Uint8> px(w * 3, 1);
            px[0] = 0;
            save_picture(dir + name, w, 3, px, {{0, 0, 255, 0}, {255, 255, 255, 0}});
        }
        for (const char *name : {"verdana12.txt", "verdana7.txt", "verdana10.txt", "bravo80.txt"})
            write_file(dir + name, metrics);
        // Pack definitions with an end line only; the death test below shows that without msx.def
        // start-up exits.
        write_file(dir + "gfx.def", "end 0 0\n");
        write_file(dir + "msx.def", "end 0 0\n");
        gfx_pack.count = msx_pack.count = 0;
    }
    void TearDown() override { gfx_pack.count = msx_pack.count = 0; }
};

TEST_F(Catalogue, EveryPictureGoesIntoItsObject)
{
    testing::internal::CaptureStderr();
    load_pictures();
    // With every file present, loading the pictures writes nothing to standard error.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    struct {
        sprite *object;
        const char *file;
        bool keyed;
        float frame;  // 0: the whole picture
    } cases[] = {
        {&background, "intro.jpg", false, 0},
        {&token, "ja.bmp", true, 48},
        {&verdana12, "verdana12.bmp", true, 0},
        {&verdana7, "verdana7.bmp", true, 0},
        {&verdana10, "verdana10.bmp", true, 0},
        {&bravo80, "bravo80.bmp", true, 0},
        {&particle_picture, "particle.bmp", true, 10},
        {&panel_picture, "gra.jpg", false, 0},
        {&question_picture, "areyou.jpg", false, 0},
        {&bad_picture, "bad.jpg", false, 0},
        {&level_title_picture, "level.jpg", false, 0},
        {&cell_sheet, "klocki.jpg", false, 48},
        {&end_pictures[0], "end1.jpg", false, 0},
        {&end_pictures[1], "end2.jpg", false, 0},
        {&end_pictures[2], "end3.jpg", false, 0},
        {&end_pictures[3], "end4.jpg", false, 0},
    };
    // A frame of 0 expects the whole picture as one frame, e.g. 11 by 3 for "intro.jpg". Otherwise
    // both sides equal the frame, e.g. the token is 48 by 48 although "ja.bmp" is 12 by 3.
    for (auto &c : cases) {
        ASSERT_NE(c.object->surface, nullptr) << c.file;
        EXPECT_EQ(c.object->image_w, width_of(c.file)) << c.file;
        EXPECT_EQ((c.object->surface->flags & SDL_SRCCOLORKEY) != 0, c.keyed) << c.file;
        EXPECT_EQ(c.object->frame_w, c.frame ? c.frame : (float)width_of(c.file)) << c.file;
        EXPECT_EQ(c.object->frame_h, c.frame ? c.frame : 3.0f) << c.file;
    }

    // All four fonts read the same one-glyph metrics, so each has one glyph 5 wide, while the
    // space width and row height differ by font.
    struct {
        font *f;
        int space, row;
    } fonts[] = {{&verdana12, 10, 38}, {&verdana7, 6, 22}, {&verdana10, 8, 32}, {&bravo80, 10, 0}};
    for (auto &c : fonts) {
        EXPECT_EQ(c.f->glyph_count, 1);
        EXPECT_EQ(c.f->glyph_rects[0].w, 5);
        EXPECT_EQ(c.f->space_width, c.space);
        EXPECT_EQ(c.f->row_height, c.row);
    }
}

TEST_F(Catalogue, AMissingOrForeignPictureIsReportedAndLoadingGoesOn)
{
    // An XPM in a .jpg crashed the decoder that went by the bytes.
    for (const char *bytes : {"", "/* XPM */\"1 1 1 9999999\",\"\"\n"}) {
        ::remove((dir + "areyou.jpg").c_str());
        // The empty entry leaves the file missing; the other writes text that is not a JPEG under
        // the .jpg name.
        if (*bytes)
            write_file(dir + "areyou.jpg", bytes);
        testing::internal::CaptureStderr();
        load_pictures();
        std::string err = testing::internal::GetCapturedStderr();
        // rfind at 0 is a prefix test. There must be exactly one line on standard error, and
        // pictures after "areyou.jpg" in the list, such as "end4.jpg" and the cell sheet, are
        // still loaded.
        EXPECT_EQ(err.rfind("Couldn't load areyou.jpg: ", 0), 0u) << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_EQ(end_pictures[3].image_w, width_of("end4.jpg"));
        EXPECT_EQ(cell_sheet.frame_w, 48.0f);
    }
}

TEST_F(Catalogue, StartUpShowsTheLoadingPictureAndLoadsLooseFiles)
{
    // The screen starts black, so column 10, just past the 10-wide loading picture, must still
    // read black.
    fill(screen, rgb(0, 0, 0));
    testing::internal::CaptureStderr();
    load_assets();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(gfx_pack.count, 0);
    EXPECT_EQ(msx_pack.count, 0);
    // The loading picture (10 wide) is on the display; the background now holds the intro.
    EXPECT_EQ(pixel(screen, 0, 0), rgb(0, 0, 255));
    EXPECT_EQ(pixel(screen, 9, 0), rgb(255, 255, 255));
    EXPECT_EQ(pixel(screen, 10, 0), rgb(0, 0, 0));
    EXPECT_EQ(background.image_w, width_of("intro.jpg"));
    EXPECT_EQ(music.music_file, "intro.mod");
}

// The intro tune starts, then each effect goes into its slot of `sounds`.
TEST_F(Catalogue, StartUpPlaysTheIntroTuneAndFillsTheSixEffectSlotsInOrder)
{
    std::vector<std::string> calls;
    audio_log = &calls;
    testing::internal::CaptureStderr();
    load_assets();
    testing::internal::GetCapturedStderr();
    // The log is detached before `calls` goes out of scope, so no later audio call writes into a
    // destroyed vector.
    audio_log = nullptr;
    std::vector<std::string> loads_and_tunes;
    // Volume calls are dropped, so only the tune and the six loads, in their order, are compared.
    for (const std::string &c : calls)
        if (c.rfind("volume ", 0) != 0)
            loads_and_tunes.push_back(c);
    EXPECT_EQ(loads_and_tunes,
        (std::vector<std::string>{"music intro.mod", "load 0 tl_1.wav", "load 1 tl_2.wav", "load 2 level.wav",
            "load 3 level_n.wav", "load 4 maybe.wav", "load 5 tl_end.wav"}));
}

TEST(CatalogueDeath, WithoutAMediaFolderStartUpNamesTheMusicIndexAndFails)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");  // the re-run child makes no temp folder
    // A folder that does not exist. The pattern is anchored at both ends, so the child must write
    // exactly this one line and exit with 1.
    media_path = "/nonexistent/trellune/media/";
    EXPECT_EXIT(load_assets(), testing::ExitedWithCode(1),
        "^Couldn't load /nonexistent/trellune/media/msx.def: No such file or directory\n$");
}

}  // namespace
