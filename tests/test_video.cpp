// Video mode, back buffers and the drawing switch.
#include <gtest/gtest.h>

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

TEST(VideoDeath, NoVideoDriverEndsTheProgramWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "no-such-driver", 1);
            video_init("Trellune", 800, 600, 0);
        },
        ::testing::ExitedWithCode(0), "Couldn't set 800x600x16 video mode");
}

}  // namespace
