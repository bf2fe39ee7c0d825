// Shapes blended over a picture: where they land, how much they cover, and the clip.
#include "render/shapes.h"

#include "render_support.h"

namespace {

class Shapes : public ::testing::Test {
protected:
    SDL_Surface *s = nullptr;
    void SetUp() override
    {
        open_test_video();
        s = display_surface(40, 30);
        fill(s, rgb(0, 0, 0));
    }
    void TearDown() override { SDL_FreeSurface(s); }
    int red(int x, int y)
    {
        Uint8 r, g, b;
        rgb_at(s, x, y, r, g, b);
        return r;
    }
};

TEST_F(Shapes, BoxFrameAndDiscCoverTheirPixelsOnly)
{
    shape_box(s, 2, 3, 5, 6, {255, 255, 255, 255});
    EXPECT_GT(red(2, 3), 240);
    EXPECT_GT(red(5, 6), 240);  // corners inclusive
    EXPECT_EQ(red(6, 6), 0);
    EXPECT_EQ(red(2, 7), 0);

    shape_frame(s, 10, 10, 20, 20, {255, 255, 255, 255});
    EXPECT_GT(red(10, 15), 240);
    EXPECT_GT(red(20, 15), 240);
    EXPECT_GT(red(15, 20), 240);
    EXPECT_EQ(red(15, 15), 0);  // an outline, not a box

    shape_disc(s, 30, 15, 4, {255, 255, 255, 255});
    EXPECT_GT(red(30, 15), 240);
    EXPECT_GT(red(34, 15), 240);
    EXPECT_EQ(red(34, 19), 0);  // the box's corner lies outside the circle
}

TEST_F(Shapes, HalfOpacityMixesHalfwayAndTheClipHolds)
{
    shape_box(s, 0, 0, 3, 3, {255, 255, 255, 128});
    EXPECT_NEAR(red(1, 1), 128, 10);
    SDL_Rect clip = {0, 0, 10, 10};
    SDL_SetClipRect(s, &clip);
    shape_box(s, -5, -5, 60, 60, {255, 255, 255, 255});  // reaches past every edge
    SDL_SetClipRect(s, nullptr);
    EXPECT_GT(red(9, 9), 240);
    EXPECT_EQ(red(10, 10), 0);
    EXPECT_EQ(red(39, 29), 0);
}

TEST_F(Shapes, RingLiesOnTheCircle)
{
    shape_ring(s, 20, 15, 10, {255, 255, 255, 255});
    EXPECT_GT(red(30, 15), 200);
    EXPECT_GT(red(20, 5), 200);
    EXPECT_EQ(red(20, 15), 0);
    EXPECT_EQ(red(26, 15), 0);
}

}  // namespace
