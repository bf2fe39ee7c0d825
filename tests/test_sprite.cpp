// Sprites: loading with colour keys, frame selection, partial blits, alpha, positions.
#include "render/sprite.h"

#include "core/pack.h"
#include "core/settings.h"
#include "memory_bound.h"
#include "render/picture.h"
#include "render_support.h"

namespace {

// Each test starts from a screen filled with blue, the colour every check below reads as "nothing
// drawn here".
class Sprite : public ::testing::Test {
protected:
    void SetUp() override
    {
        open_test_video();
        gfx_pack.count = 0;  // loose files
        fill(screen, rgb(0, 0, 255));
    }
};

// A 100x40 sheet of 30x20 frames, each frame its own colour; the 10 leftover columns white.
const Uint32 frame_colour[6][3] = {
    {255, 0, 0}, {0, 255, 0}, {255, 255, 0}, {0, 255, 255}, {255, 0, 255}, {255, 255, 255}};

// Paints white, then columns 90 to 99 black, then the six 30x20 frames over the left 90 columns in
// row-major order: frame k starts at column (k % 3) * 30 and row (k / 3) * 20, so frame 4 covers x
// 30..59, y 20..39.
void make_sheet(sprite &s)
{
    s.surface = display_surface(100, 40);
    fill(s.surface, rgb(255, 255, 255));
    fill(s.surface, rgb(0, 0, 0), 90, 0, 10, 40);
    for (int k = 0; k < 6; k++)
        fill(s.surface, rgb(frame_colour[k][0], frame_colour[k][1], frame_colour[k][2]), (k % 3) * 30, (k / 3) * 20, 30,
            20);
    // The sizes are set by hand as Load would set them; 100 / 30 leaves three whole frames per row
    // and a 10-column remainder.
    s.image_w = 100;
    s.image_h = 40;
    s.frame_w = 30;
    s.frame_h = 20;
}

TEST_F(Sprite, ChooseBlitCountsOnlyWholeFramesInARow)
{
    sprite sheet;
    make_sheet(sheet);
    sheet.x = 50;
    sheet.y = 60;
    struct {
        int number;
        int colour;  // index into frame_colour, -1 for nothing drawn
    } cases[] = {{0, 0}, {2, 2}, {3, 3}, {5, 5}, {6, -1}, {-1, -1}};
    for (auto c : cases) {
        fill(screen, rgb(0, 0, 255));
        // ChooseBlit must stay silent even for the out-of-range numbers.
        testing::internal::CaptureStderr();
        sheet.ChooseBlit(c.number);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << c.number;
        // At (50, 60), a 30x20 frame covers screen x 50..79 and y 60..79. The checks read two
        // opposite corners and then one pixel past the right and bottom edges.
        Uint32 want = c.colour < 0
            ? rgb(0, 0, 255)
            : rgb(frame_colour[c.colour][0], frame_colour[c.colour][1], frame_colour[c.colour][2]);
        EXPECT_EQ(pixel(screen, 50, 60), want) << c.number;
        EXPECT_EQ(pixel(screen, 79, 79), want) << c.number;
        // Exactly one frame wide and high.
        EXPECT_EQ(pixel(screen, 80, 60), rgb(0, 0, 255)) << c.number;
        EXPECT_EQ(pixel(screen, 50, 80), rgb(0, 0, 255)) << c.number;
    }
}

TEST_F(Sprite, ChooseBlitWithoutAWholeFrameInARowDrawsNothing)
{
    sprite sheet;
    make_sheet(sheet);
    // A width of 0 or below, or one wider than the 100-pixel sheet, fits no whole frame in a row.
    // Each such width must leave (0, 0), where frame 1 would land, untouched.
    for (float w : {0.0f, -5.0f, 100.5f, 120.0f}) {
        sheet.frame_w = w;
        fill(screen, rgb(0, 0, 255));
        sheet.ChooseBlit(1);  // used to divide by zero
        EXPECT_EQ(pixel(screen, 0, 0), rgb(0, 0, 255)) << w;
    }
    // Frame 0 then spans the full row, including the black columns 90..99.
    sheet.frame_w = 100;  // the whole width is one frame
    sheet.ChooseBlit(0);
    EXPECT_EQ(pixel(screen, 95, 0), rgb(0, 0, 0));
}

TEST_F(Sprite, ChooseBlitAndBlitPartWaitForDrawingButBlitDoesNot)
{
    sprite sheet;
    make_sheet(sheet);
    // This global flag gates ChooseBlit and BlitPart but not Blit. It is set back to true at the
    // end so that later tests draw.
    drawing_enabled = false;
    sheet.ChooseBlit(0);
    sheet.BlitPart(0, 0, 10, 10);
    EXPECT_EQ(pixel(screen, 0, 0), rgb(0, 0, 255));
    sheet.Blit();
    // Blit draws the whole sheet, so the red frame 0 lands at the origin.
    EXPECT_EQ(pixel(screen, 0, 0), rgb(255, 0, 0));
    drawing_enabled = true;
}

TEST_F(Sprite, BlitPartTakesAWidthAndAHeight)
{
    sprite sheet;
    make_sheet(sheet);
    sheet.x = 10;
    sheet.y = 10;
    // The source rectangle is x 25..34 and y 15..24, drawn at (10, 10). Source x 25..29 comes from
    // the first column of frames and 30..34 from the second. Source y 15..19 comes from the first
    // row and 20..24 from the second. So screen (15, 10) reads source (30, 15), which is frame 1,
    // and (20, 20) lies one pixel past the 10x10 copy.
    sheet.BlitPart(25, 15, 10, 10);  // across the corner of frames 0, 1, 3, 4
    EXPECT_EQ(pixel(screen, 10, 10), rgb(255, 0, 0));
    EXPECT_EQ(pixel(screen, 15, 10), rgb(0, 255, 0));
    EXPECT_EQ(pixel(screen, 10, 15), rgb(0, 255, 255));
    EXPECT_EQ(pixel(screen, 19, 19), rgb(255, 0, 255));
    EXPECT_EQ(pixel(screen, 20, 20), rgb(0, 0, 255));
}

// A 2x2 red dot is placed at each position in turn. Truncating -0.7 gives 0, not -1, so (1, 1) is
// red. Truncating 10.99 gives 10, so column 9 stays blue and column 11 is red.
TEST_F(Sprite, PositionsAreTruncatedTowardZero)
{
    sprite dot;
    dot.surface = display_surface(2, 2);
    fill(dot.surface, rgb(255, 0, 0));
    dot.image_w = dot.image_h = 2;
    struct {
        float pos;
        int first;  // first column (and row) covered
    } cases[] = {{-0.7f, 0}, {10.99f, 10}, {3.0f, 3}};
    for (auto c : cases) {
        fill(screen, rgb(0, 0, 255));
        dot.x = dot.y = c.pos;
        dot.Blit();
        EXPECT_EQ(pixel(screen, c.first + 1, c.first + 1), rgb(255, 0, 0)) << c.pos;
        // Column first + 2 is one past the dot's two columns, and column first - 1 is one before
        // them. The check before them is skipped at 0, which has no column to its left.
        EXPECT_EQ(pixel(screen, c.first + 2, c.first), rgb(0, 0, 255)) << c.pos;
        if (c.first > 0) {
            EXPECT_EQ(pixel(screen, c.first - 1, c.first), rgb(0, 0, 255)) << c.pos;
        }
    }
}

TEST_F(Sprite, AlphaTakesTheLowEightBits)
{
    sprite s;
    s.surface = display_surface(2, 2);
    struct {
        int value, alpha;
    } cases[] = {{0, 0}, {128, 128}, {255, 255}, {256, 0}, {511, 255}, {-1, 255}};
    for (auto c : cases) {
        s.Alpha(c.value);
        EXPECT_TRUE(s.surface->flags & SDL_SRCALPHA) << c.value;
        EXPECT_EQ(s.surface->format->alpha, c.alpha) << c.value;
    }
}

// A sprite that has never loaded has no surface. Alpha prints exactly this text, with no newline.
TEST_F(Sprite, AlphaOfAnEmptySpriteIsReportedNotACrash)
{
    sprite empty;
    testing::internal::CaptureStderr();
    empty.Alpha(100);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Alpha error: sprite::Alpha(int value)");
}

// Builds on the blue-screen setup and writes three pictures into a fresh temporary directory that
// each test loads from.
class SpriteFiles : public Sprite {
protected:
    // tmp must stay declared above dir, because members are initialised in declaration order and
    // dir copies tmp.path.
    temp_dir tmp;
    std::string dir = tmp.path;
    const SDL_Color magenta{255, 0, 255, 0}, green{0, 255, 0, 0}, red{255, 0, 0, 0};

    void SetUp() override
    {
        Sprite::SetUp();
        // 3x2, top-left magenta; one more magenta pixel elsewhere, the rest green.
        save_palettised_bmp(dir + "key.bmp", 3, 2, {0, 1, 1, 1, 0, 1}, {magenta, green});
        // Twenty zero indices, so every pixel takes the palette's only colour, red.
        save_palettised_bmp(dir + "red.bmp", 5, 4, std::vector<Uint8>(20, 0), {red});
        write_file(dir + "green.jpg", green_jpeg());
    }
};

// Pictures of 24 bits (every JPEG) take their own way to the display's format:
// it must give SDL's pixels, on 16- and 32-bit displays, whatever the channel order.
TEST_F(Sprite, TwentyFourBitPicturesConvertToTheSamePixelsAsSdl)
{
    SDL_Surface *display = screen;
    // Four runs are made: the display and a 32-bit surface, each against a red mask in the high
    // byte and one in the low byte. The blue mask, red ^ 0xff00ff, is then always the opposite end
    // byte.
    SDL_Surface *wide = SDL_CreateRGBSurface(SDL_SWSURFACE, 8, 8, 32, 0xff0000, 0xff00, 0xff, 0);
    for (SDL_Surface *target : {display, wide})
        for (Uint32 red : {0xff0000u, 0x0000ffu}) {
            // A row of 37 * 3 = 111 bytes, so the fill below steps rows by pitch rather than by
            // width.
            SDL_Surface *image = SDL_CreateRGBSurface(SDL_SWSURFACE, 37, 11, 24, red, 0xff00, red ^ 0xff00ff, 0);
            Uint32 seed = 12345;
            for (int y = 0; y < image->h; y++)
                for (int x = 0; x < image->w * 3; x++)
                    ((Uint8 *)image->pixels)[y * image->pitch + x] = (Uint8)((seed = seed * 1103515245 + 12345) >> 16);
            // display_copy converts to screen's format, so screen points at the target for this
            // call only. It is restored before the ASSERTs, so an early return cannot leave it on
            // the temporary surface.
            screen = target;
            SDL_Surface *ours = display_copy(image);
            SDL_Surface *sdls = SDL_ConvertSurface(image, target->format, SDL_SWSURFACE);
            screen = display;
            ASSERT_TRUE(ours && sdls);
            ASSERT_EQ(ours->format->BitsPerPixel, target->format->BitsPerPixel);
            // Mismatches are counted over the whole picture, giving one message per combination
            // instead of one per pixel.
            int differ = 0;
            for (int y = 0; y < image->h; y++)
                for (int x = 0; x < image->w; x++)
                    differ += pixel(ours, x, y) != pixel(sdls, x, y);
            EXPECT_EQ(differ, 0) << (int)target->format->BitsPerPixel << " bits, red mask " << red;
            SDL_FreeSurface(ours);
            SDL_FreeSurface(sdls);
            SDL_FreeSurface(image);
        }
    SDL_FreeSurface(wide);
}

TEST_F(SpriteFiles, ColourKeyMakesTheTopLeftColourTransparentEverywhere)
{
    sprite s;
    // The position is set before Load to show that loading does not reset it.
    s.x = 7.5f;
    s.y = 3;
    ASSERT_EQ(s.Load(dir.c_str(), "key.bmp", true), 0);
    EXPECT_EQ(s.image_w, 3);
    EXPECT_EQ(s.image_h, 2);
    EXPECT_EQ(s.frame_w, 3.0f);
    EXPECT_EQ(s.frame_h, 2.0f);
    EXPECT_EQ(s.x, 7.5f);  // the position is kept
    s.x = 0;
    s.y = 0;
    s.Blit();
    // In key.bmp's index grid, (0, 0) and (1, 1) are the two magenta pixels. With the key on, both
    // show the blue beneath, while the green pixels are drawn.
    EXPECT_EQ(pixel(screen, 0, 0), rgb(0, 0, 255));
    EXPECT_EQ(pixel(screen, 1, 1), rgb(0, 0, 255));
    EXPECT_EQ(pixel(screen, 1, 0), rgb(0, 255, 0));
    EXPECT_EQ(pixel(screen, 2, 1), rgb(0, 255, 0));

    sprite opaque;
    // Without the key, the magenta top-left is drawn as it is.
    ASSERT_EQ(opaque.Load(dir.c_str(), "key.bmp", false), 0);
    opaque.Blit();
    EXPECT_EQ(pixel(screen, 0, 0), rgb(255, 0, 255));
}

TEST_F(SpriteFiles, AJpegGetsNoColourKey)
{
    sprite s;
    ASSERT_EQ(s.Load(dir.c_str(), "green.jpg", true), 0);
    // Asking for a key does not give a JPEG one.
    EXPECT_FALSE(s.surface->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(s.image_w, 4);
    s.Blit();
    // The checks use ranges rather than exact colours, since JPEG decoding is lossy.
    for (int y = 0; y < 4; y++)
        for (int x = 0; x < 4; x++) {
            Uint8 r, g, b;
            SDL_GetRGB(pixel(screen, x, y), screen->format, &r, &g, &b);
            EXPECT_GT(g, 200) << x << "," << y;
            EXPECT_LT(b, 40) << x << "," << y;
        }
}

TEST_F(SpriteFiles, ASecondLoadReplacesTheImageAndItsFrameSize)
{
    sprite s;
    ASSERT_EQ(s.Load(dir.c_str(), "key.bmp", true), 0);
    // Both the frame size and the position are changed, to see which of them the second Load
    // resets.
    s.frame_w = 1;
    s.x = 20;
    ASSERT_EQ(s.Load(dir.c_str(), "red.bmp", false), 0);
    EXPECT_EQ(s.image_w, 5);
    EXPECT_EQ(s.image_h, 4);
    EXPECT_EQ(s.frame_w, 5.0f);
    EXPECT_EQ(s.frame_h, 4.0f);
    EXPECT_EQ(s.x, 20.0f);
}

TEST_F(SpriteFiles, AFailedLoadIsReportedByNameAndKeepsTheOldImage)
{
    sprite s;
    ASSERT_EQ(s.Load(dir.c_str(), "red.bmp", false), 0);
    SDL_Surface *before = s.surface;
    write_file(dir + "junk.jpg", "not a picture");
    for (const char *name : {"missing.jpg", "junk.jpg"}) {
        testing::internal::CaptureStderr();
        // A missing file and bytes that do not decode fail in the same way.
        EXPECT_EQ(s.Load(dir.c_str(), name, false), -1);
        std::string err = testing::internal::GetCapturedStderr();
        // rfind with a start of 0 returns 0 only when err begins with the prefix.
        EXPECT_EQ(err.rfind(std::string("Couldn't load ") + name + ": ", 0), 0u) << err;
        EXPECT_EQ(err.back(), '\n');
        EXPECT_EQ(s.surface, before);
        EXPECT_EQ(s.image_w, 5);
    }
}

// BMP bytes: the Windows header with the given fields, then `tail`.
std::string bmp(int info_size, int w, int h, int bits, int colours, const std::string &tail)
{
    std::string b = "BM";
    // Writes v little-endian in n bytes. The header's longest field here is 12 bytes, and every
    // byte past the fourth is zero.
    auto put = [&b](unsigned v, int n) {
        for (int i = 0; i < n; i++)
            b += i < 4 ? (char)(v >> 8 * i & 255) : (char)0;  // wider fields are zero above 32 bits
    };
    // The file size counts the 14-byte file header, the 40-byte info header and the tail, whatever
    // info_size claims.
    put(14 + 40 + (unsigned)tail.size(), 4);
    put(0, 4);
    put(14 + 40, 4);  // pixels right after the header
    put(info_size, 4);
    put(w, 4);
    put(h, 4);
    put(1, 2);
    put(bits, 2);
    put(0, 4);  // uncompressed
    // Image size and both resolutions.
    put(0, 12);
    // This is the number of palette colours used; it is followed by the count of important
    // colours.
    put(colours, 4);
    put(0, 4);
    return b + tail;
}

// Each picture is decoded as the type its name says, and only when its header
// describes a picture we could have made; damaged or foreign bytes are refused
// with the usual line, and the sprite keeps its picture.
TEST_F(SpriteFiles, PicturesOfAnotherTypeOrDamagedAreRefused)
{
    std::string key_bmp = read_file(dir + "key.bmp"), jpeg = green_jpeg();
    std::string huge_jpeg = jpeg;
    // The search finds the baseline start-of-frame marker, whose width is stored big-endian at
    // offsets 7 and 8.
    size_t sof = huge_jpeg.find("\xff\xc0");
    huge_jpeg[sof + 7] = (char)0x75;  // 30000 pixels wide
    huge_jpeg[sof + 8] = (char)0x30;
    struct {
        const char *what, *name;
        std::string bytes;
    } cases[] = {
        {"XPM as a JPEG (crashed the decoder)", "intro.jpg", "/* XPM */\"1 1 1 9999999\",\"\"\n"},
        {"GIF as a JPEG (the decoder never returned)", "intro.jpg", std::string("GIF89a\1\0\1\0\0\0\0!\xfe", 15)},
        {"6145 bits per pixel (crashed the conversion)", "ja.bmp", bmp(40, 1, 1, 6145, 0, std::string(8, '\0'))},
        {"OS/2 header cut short", "ja.bmp", bmp(12, 1, 1, 8, 0, "").substr(0, 24)},
        {"more colours than a palette holds", "ja.bmp", bmp(40, 1, 1, 8, 1000, std::string(4004, '\1'))},
        {"rows past the end of the bytes", "ja.bmp", bmp(40, 100, 100, 24, 0, std::string(300, '\0'))},
        {"a width no display has", "ja.bmp", bmp(40, 1 << 20, 1, 8, 1, std::string(1 << 20, '\0'))},
        {"a JPEG 30000 pixels wide", "intro.jpg", huge_jpeg},
        {"a BMP named .jpg", "intro.jpg", key_bmp},
        {"a JPEG named .bmp", "ja.bmp", jpeg},
        {"a name of another type", "ja.png", key_bmp},
    };
    // A good picture is loaded first, so that every refusal can be checked against it.
    sprite s;
    ASSERT_EQ(s.Load(dir.c_str(), "red.bmp", false), 0);
    SDL_Surface *before = s.surface;
    for (auto &c : cases) {
        write_file(dir + c.name, c.bytes);
        testing::internal::CaptureStderr();
        EXPECT_EQ(s.Load(dir.c_str(), c.name, true), -1) << c.what;
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.rfind(std::string("Couldn't load ") + c.name + ": ", 0), 0u) << c.what << ": " << err;
        // Each refusal prints exactly one line, whatever went wrong inside the decoder.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.what << ": " << err;
        EXPECT_EQ(s.surface, before) << c.what;
        EXPECT_EQ(s.image_w, 5) << c.what;
    }
}

// A JPEG header claims the picture's size and the decoder allocates it before it
// reads a pixel (a 582-byte progressive file made the game hold 492 MB). So a
// picture may be no larger than the layout draws, and a larger claim is refused
// unread: the forked child's memory does not grow.
TEST(PictureLimits, APictureLargerThanTheLayoutDrawsIsRefusedUnread)
{
    // The fast style forks the child straight from this point, so the memory measured is the
    // load's alone.
    GTEST_FLAG_SET(death_test_style, "fast");
    temp_dir tmp;
    gfx_pack.count = 0;
    settings_state kept = settings;
    struct {
        int screen_w, screen_h, scale, w, h;
        bool progressive, loads;
    } cases[] = {
        {800, 600, 2, 1600, 4, false, true},  // twice the longer side
        {800, 600, 2, 1601, 4, false, false},
        {800, 600, 2, 4, 1601, false, false},
        {240, 320, 1, 640, 4, false, true},
        {240, 320, 1, 641, 4, false, false},
        {240, 240, 1, 640, 4, false, true},  // a font sheet is as wide as two handheld sides
        {800, 600, 2, 8192, 8192, false, false},
        {800, 600, 2, 8192, 8192, true, false},
    };
    for (auto &c : cases) {
        std::string what = std::to_string(c.w) + "x" + std::to_string(c.h) + (c.progressive ? " progressive" : "") +
            " on " + std::to_string(c.screen_w) + "x" + std::to_string(c.screen_h);
        std::string jpeg = green_jpeg();
        size_t sof = jpeg.find("\xff\xc0");
        ASSERT_NE(sof, std::string::npos);
        // Marker 0xFFC2 declares a progressive frame in place of a baseline one.
        if (c.progressive)
            jpeg[sof + 1] = (char)0xc2;
        // Height and width are written big-endian, as the marker's fields are laid out.
        jpeg[sof + 5] = (char)(c.h >> 8);
        jpeg[sof + 6] = (char)c.h;
        jpeg[sof + 7] = (char)(c.w >> 8);
        jpeg[sof + 8] = (char)c.w;
        write_file(tmp.path + "intro.jpg", jpeg);
        settings.screen_w = c.screen_w;
        settings.screen_h = c.screen_h;
        settings.scale = c.scale;
        SDL_Surface *image = picture_load(tmp.path.c_str(), "intro.jpg");
        EXPECT_EQ(image != nullptr, c.loads) << what << ": " << SDL_GetError();
        if (image)
            SDL_FreeSurface(image);
        // Only the 8192x8192 claims are measured for memory. A load that stays under 16 MiB of
        // peak growth cannot have allocated the picture.
        if (c.w == 8192) {
            auto load = [&] {
                if (SDL_Surface *s = picture_load(tmp.path.c_str(), "intro.jpg"))
                    SDL_FreeSurface(s);
            };
            EXPECT_EXIT(exit(peak_growth_mib(load) < 16 ? 0 : 1), testing::ExitedWithCode(0), "") << what;
        }
    }
    // settings is global, so the copy taken at the start is put back for the tests that follow.
    settings = kept;
}

// The depths a picture may have: 8 bits with a palette (tested above), 24 and 32 without.
TEST_F(SpriteFiles, TrueColourBmpsLoad)
{
    for (int bits : {24, 32}) {
        // For 24 bits the first three tail bytes are the pixel and the fourth pads the row to four
        // bytes. For 32 bits all four bytes are the pixel.
        write_file(dir + "green.bmp", bmp(40, 1, 1, bits, 0, std::string("\0\xff\0\0", 4)));  // blue, green, red
        sprite s;
        ASSERT_EQ(s.Load(dir.c_str(), "green.bmp", false), 0) << bits;
        s.Blit();
        EXPECT_EQ(pixel(screen, 0, 0), rgb(0, 255, 0)) << bits;
    }
}

TEST_F(SpriteFiles, LongPathsAreNotCut)
{
    std::string deep = dir;
    // Two nested 150-character directories under the temporary one. Load must join this whole
    // directory with the name without truncating it.
    for (char c : {'d', 'e'}) {  // over 300 characters in all
        deep += std::string(150, c) + "/";
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    save_palettised_bmp(deep + "red.bmp", 5, 4, std::vector<Uint8>(20, 0), {red});
    sprite s;
    EXPECT_EQ(s.Load(deep.c_str(), "red.bmp", false), 0);
    EXPECT_EQ(s.image_w, 5);
}

}  // namespace
