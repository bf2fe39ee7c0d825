// Video mode, back buffers and the drawing switch.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <sys/resource.h>

#include "core/input.h"
#include "core/settings.h"
#include "memory_bound.h"
#include "render/video.h"
#include "render_support.h"

namespace {

class Video : public ::testing::Test {
protected:
    static void SetUpTestSuite() { video_init("Trellune", 240, 320, 0); }
    static void TearDownTestSuite()
    {
        screen_free_buffers();
        SDL_Quit();
    }
};

TEST_F(Video, OpensTheRequestedModeWithThreeBuffers)
{
    ASSERT_NE(screen, nullptr);
    // The dummy driver reports a 0x0 display, which must not count as square.
    EXPECT_EQ(screen_width(), 240);
    EXPECT_EQ(screen_height(), 320);
    for (SDL_Surface *b : screen2) {
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->w, 240);
        EXPECT_EQ(b->h, 320);
        EXPECT_EQ(b->format->BitsPerPixel, screen->format->BitsPerPixel);
    }
    char *title = nullptr;
    SDL_WM_GetCaption(&title, nullptr);
    EXPECT_STREQ(title, "Trellune");
}

TEST_F(Video, CopiesDoNothingBeforeDrawingIsEnabled)
{
    drawing_enabled = false;
    SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 255, 0, 0));
    SDL_FillRect(screen2[0], nullptr, SDL_MapRGB(screen->format, 0, 0, 255));
    Uint32 red = pixel(screen, 5, 5), blue = pixel(screen2[0], 5, 5);

    testing::internal::CaptureStderr();
    screen_screen2(0);
    screen2_screen(0);
    screen2_screen(0, 3, 3);
    screen2_screen(0, 3, 3, 0, 0, 10, 10);
    screen_flip();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(pixel(screen, 5, 5), red);
    EXPECT_EQ(pixel(screen2[0], 5, 5), blue);
}

TEST_F(Video, CopiesMoveWholeBuffersAndParts)
{
    drawing_enabled = true;
    Uint32 red = SDL_MapRGB(screen->format, 255, 0, 0);
    Uint32 green = SDL_MapRGB(screen->format, 0, 255, 0);
    SDL_FillRect(screen, nullptr, red);
    screen_screen2(1);
    EXPECT_EQ(pixel(screen2[1], 239, 319), red);

    SDL_FillRect(screen2[2], nullptr, green);
    screen2_screen(2, 100, 200);
    EXPECT_EQ(pixel(screen, 99, 199), red);
    EXPECT_EQ(pixel(screen, 100, 200), green);

    SDL_FillRect(screen, nullptr, red);
    screen2_screen(2, 10, 20, 0, 0, 5, 6);  // x1, y1 are a width and a height
    EXPECT_EQ(pixel(screen, 14, 25), green);
    EXPECT_EQ(pixel(screen, 15, 25), red);
    EXPECT_EQ(pixel(screen, 14, 26), red);
    drawing_enabled = false;
}

TEST_F(Video, MouseMotionNeverQueuesAfterAnyModeSet)
{
    // One queued motion event per mouse movement delayed keys by seconds and dropped
    // them once the queue was full; every mode set turns the motion events back on.
    EXPECT_EQ(SDL_EventState(SDL_MOUSEMOTION, SDL_QUERY), SDL_IGNORE);
    testing::internal::CaptureStderr();
    video_reset("Trellune", 0);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(SDL_EventState(SDL_MOUSEMOTION, SDL_QUERY), SDL_IGNORE);
    EXPECT_EQ(SDL_EventState(SDL_KEYDOWN, SDL_QUERY), SDL_ENABLE);
    EXPECT_EQ(SDL_EventState(SDL_MOUSEBUTTONDOWN, SDL_QUERY), SDL_ENABLE);
}

static void push(const SDL_Event &e)
{
    SDL_Event copy = e;
    SDL_PushEvent(&copy);
}

static void push_resize(int w, int h)
{
    SDL_Event e = {};
    e.type = SDL_VIDEORESIZE;
    e.resize.w = w;
    e.resize.h = h;
    push(e);
}

static void push_press(int x, int y)
{
    SDL_Event e = {};
    e.type = e.button.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = (Uint16)x;
    e.button.y = (Uint16)y;
    push(e);
}

// The game keeps drawing its 240x320 frame; a resized window shows it scaled,
// a press lands on the frame pixel under it, and the window's own size brings
// back drawing straight onto the display, with what was drawn kept.
TEST_F(Video, AResizedWindowShowsTheFrameScaledAndMapsPresses)
{
    drawing_enabled = true;
    settings.smooth_scaling = 0;
    input_reset(input);
    fill(screen, rgb(0, 0, 255));
    fill(screen, rgb(255, 0, 0), 10, 20, 1, 1);

    push_resize(600, 700);  // two sizes while dragging: the last one counts
    push_resize(720, 700);
    push_press(2 * 10 + 120 + 1, 2 * 20 + 30 + 1);
    input_pump(input);
    SDL_Surface *display = SDL_GetVideoSurface();
    ASSERT_EQ(display->w, 720);
    ASSERT_EQ(display->h, 700);
    ASSERT_NE(screen, display);
    EXPECT_EQ(screen_width(), 240);
    EXPECT_EQ(screen->w, 240);
    EXPECT_EQ(screen->h, 320);
    EXPECT_EQ(input.click_x, 10);
    EXPECT_EQ(input.click_y, 20);

    // 2x, centred, the bars in the backdrop's darkest colour.
    SDL_Surface *backdrop = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, 32, 0xff0000, 0xff00, 0xff, 0);
    fill(backdrop, SDL_MapRGB(backdrop->format, 200, 200, 200));
    fill(backdrop, SDL_MapRGB(backdrop->format, 30, 20, 10), 3, 3, 1, 1);
    video_set_backdrop(backdrop);
    SDL_FreeSurface(backdrop);
    screen_flip();
    Uint8 r, g, b;
    rgb_at(display, 120 + 21, 30 + 41, r, g, b);  // drawn at 16 bits, shown at 32
    EXPECT_GT(r, 240);
    EXPECT_LT(b, 10);
    rgb_at(display, 120 + 22, 30 + 41, r, g, b);
    EXPECT_GT(b, 240);
    rgb_at(display, 119, 350, r, g, b);
    EXPECT_EQ((int)r << 16 | g << 8 | b, 0x1e140a);

    // The smooth setting counts from the next frame: as high as the window.
    settings.smooth_scaling = 1;
    screen_flip();
    int fx, fy;
    video_to_frame(97, 699, fx, fy);
    EXPECT_EQ(fx, 0);
    EXPECT_EQ(fy, 319);
    settings.smooth_scaling = 0;

    video_window_resized(240, 320);
    EXPECT_EQ(screen, SDL_GetVideoSurface());
    rgb_at(screen, 10, 20, r, g, b);
    EXPECT_GT(r, 240);
    video_to_frame(10, 20, fx, fy);
    EXPECT_EQ(fx, 10);
    EXPECT_EQ(fy, 20);
    input_reset(input);
    drawing_enabled = false;
}

TEST(VideoModeHeight, TheDisplaysShapeSquaresOnlyAFullScreen)
{
    struct {
        int w, h, fullscreen, display_w, display_h, height;
    } cases[] = {
        {800, 600, 0, 1024, 1024, 600},  // a window keeps its layout
        {800, 600, 1, 1024, 1024, 800}, {800, 600, 1, 1920, 1080, 600},
        {240, 320, 1, 0, 0, 320},  // the dummy driver's 0x0 is no display shape
    };
    for (auto &c : cases)
        EXPECT_EQ(video_mode_height(c.w, c.h, c.fullscreen, c.display_w, c.display_h), c.height)
            << c.w << "x" << c.h << " full " << c.fullscreen << " on " << c.display_w << "x" << c.display_h;
}

// A display too small for the layout: every full-screen mode is refused.
static SDL_Surface *no_full_screen(int w, int h, int bpp, Uint32 flags)
{
    return flags & SDL_FULLSCREEN ? nullptr : SDL_SetVideoMode(w, h, bpp, flags);
}

TEST(VideoFallback, RefusedFullScreenGivesAWindowAtStartAndOnASwitch)
{
    video_set_mode = no_full_screen;
    testing::internal::CaptureStderr();
    EXPECT_EQ(video_init("Trellune", 240, 320, 1), 0);
    std::string said = testing::internal::GetCapturedStderr();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->flags & SDL_FULLSCREEN);
    EXPECT_EQ(screen->w, 240);
    EXPECT_EQ(screen->h, 320);
    EXPECT_NE(said.find("Couldn't set 240x320x16 video mode"), std::string::npos) << said;

    testing::internal::CaptureStderr();
    EXPECT_EQ(video_reset("Trellune", 1), 0);
    said = testing::internal::GetCapturedStderr();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(screen->flags & SDL_FULLSCREEN);
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_EQ(SDL_EventState(SDL_MOUSEMOTION, SDL_QUERY), SDL_IGNORE);

    drawing_enabled = true;
    testing::internal::CaptureStderr();
    screen_flip();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    drawing_enabled = false;

    video_set_mode = SDL_SetVideoMode;
    screen_free_buffers();
    SDL_Quit();
}

// The sanitizers reserve terabytes of shadow memory: their builds go unlimited.
static void limit_address_space_mib(long mib)
{
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
    rlimit as = {(rlim_t)mib << 20, (rlim_t)mib << 20};
    setrlimit(RLIMIT_AS, &as);
#else
    (void)mib;
#endif
}

TEST(VideoCap, AWindowIsDrawnAtMostAtTheDesktopsSizeAndNeverPast8192)
{
    struct {
        int w, h, desktop_w, desktop_h, frame_w, frame_h, want_w, want_h;
    } cases[] = {
        {1600, 1200, 1920, 1200, 800, 600, 1600, 1200},    // within the desktop: as asked
        {16384, 600, 1920, 1080, 800, 600, 1920, 600},     // SDL 1.2 refuses such a scanline
        {16383, 32767, 1920, 1080, 800, 600, 1920, 1080},  // a gigabyte of pixels
        {900, 700, 640, 480, 800, 600, 800, 600},          // the frame's own size always fits
        {20000, 20000, 0, 0, 800, 600, 4096, 4096},        // no desktop known
        {30000, 30000, 15360, 8640, 800, 600, 8192, 8192},
    };
    for (const auto &c : cases) {
        int w = c.w, h = c.h;
        video_window_cap(w, h, c.desktop_w, c.desktop_h, c.frame_w, c.frame_h);
        EXPECT_EQ(w, c.want_w) << c.w << "x" << c.h;
        EXPECT_EQ(h, c.want_h) << c.w << "x" << c.h;
    }
}

// The largest windows a player can make, in a child with little address
// space: the game plays on at the capped size instead of failing or taking
// a gigabyte.
TEST(VideoDeath, AHugeWindowIsCappedAndTheGameGoesOn)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    auto huge = [] {
        video_init("Trellune", 800, 600, 0);
        drawing_enabled = true;
        for (int side : {16384, 32767, 16383}) {
            video_window_resized(side, side);
            SDL_Surface *display = SDL_GetVideoSurface();
            if (!display || display->w != VIDEO_SIDE_UNKNOWN_DESKTOP || display->h != VIDEO_SIDE_UNKNOWN_DESKTOP)
                exit(3);  // the dummy driver knows no desktop
            screen_flip();
        }
    };
    EXPECT_EXIT(
        {
            limit_address_space_mib(768);  // a 16383x16383 window alone is a gigabyte
            exit(peak_growth_mib(huge) < 300 ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(VideoDeath, NoVideoDriverEndsTheProgramAsAFailure)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            video_init("Trellune", 800, 600, 0);
        },
        ::testing::ExitedWithCode(1), "Couldn't set 800x600x16 video mode");
}

// Without a display SDL 1.2 falls back to drawing into the terminal (libcaca):
// a game nobody can play, that never ends. Said in one line instead.
TEST(VideoDeath, NoDisplayIsAnErrorNotTextArt)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("SDL_VIDEODRIVER");
            unsetenv("DISPLAY");
            video_init("Trellune", 800, 600, 0);
        },
        ::testing::ExitedWithCode(1), "Couldn't open a display: DISPLAY is not set");
}

}  // namespace
