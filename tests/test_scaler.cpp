// Where the frame lies in a window of any size, where a pointer lands in it,
// and the pixels the scaled copy writes.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "render/scaler.h"
#include "render/scaler_copy.h"

namespace {

TEST(ScalerFit, PlacesTheFrameAndMapsThePointerBack)
{
    struct {
        int frame_w, frame_h, window_w, window_h, smooth;
        int out_w, out_h, off_x, off_y, whole;
        int px, py, fx, fy;  // a window point and the frame point it lands on
    } cases[] = {
        {800, 600, 800, 600, 0, 800, 600, 0, 0, 1, 799, 599, 799, 599},      // drawn straight
        {800, 600, 1600, 1200, 0, 1600, 1200, 0, 0, 2, 801, 599, 400, 299},  // 2x exactly
        {800, 600, 1600, 1200, 1, 1600, 1200, 0, 0, 2, 1599, 0, 799, 0},     // smooth at 2x is 2x
        {800, 600, 960, 720, 0, 800, 600, 80, 60, 1, 79, 59, -1, -1},        // 1x and bars: left of it
        {800, 600, 960, 720, 0, 800, 600, 80, 60, 1, 880, 660, 800, 600},    // and right of it
        {800, 600, 1000, 750, 0, 1000, 750, 0, 0, 0, 999, 749, 799, 599},    // 5/4: filled
        {800, 600, 1280, 800, 0, 1067, 800, 106, 0, 0, 106, 799, 0, 599},    // 1x would be a small box
        {800, 600, 1280, 800, 1, 1067, 800, 106, 0, 0, 106, 799, 0, 599},
        {800, 600, 640, 480, 0, 640, 480, 0, 0, 0, 639, 479, 798, 598},  // smaller: scaled down
        {800, 600, 640, 480, 1, 640, 480, 0, 0, 0, 320, 240, 400, 300},
        {800, 600, 300, 1000, 0, 300, 225, 0, 387, 0, 150, 386, 400, -3},  // narrow and small
        {800, 600, 1920, 1080, 0, 1440, 1080, 240, 0, 0, 1679, 1079, 799, 599},
        {800, 600, 1920, 1080, 1, 1440, 1080, 240, 0, 0, 1679, 1079, 799, 599},
        {800, 600, 3840, 2160, 0, 2400, 1800, 720, 180, 3, 722, 182, 0, 0},
        {800, 600, 3840, 2160, 1, 2880, 2160, 480, 0, 0, 3359, 1079, 799, 299},
        {240, 320, 1601, 1201, 0, 720, 960, 440, 120, 3, 442, 1079, 0, 319},  // odd sizes
        {240, 320, 1601, 1201, 1, 901, 1201, 350, 0, 0, 1250, 1200, 239, 319},
        {240, 240, 241, 1000, 0, 240, 240, 0, 380, 1, 240, 380, 240, 0},
        {800, 600, 0, 0, 0, 800, 600, 0, 0, 1, 5, 7, 5, 7},  // no window yet
    };
    for (auto &c : cases) {
        scaler_view v = scaler_fit(c.frame_w, c.frame_h, c.window_w, c.window_h, c.smooth);
        SCOPED_TRACE(testing::Message() << c.frame_w << "x" << c.frame_h << " in " << c.window_w << "x" << c.window_h
                                        << (c.smooth ? " smooth" : " whole"));
        EXPECT_EQ(v.out_w, c.out_w);
        EXPECT_EQ(v.out_h, c.out_h);
        EXPECT_EQ(v.off_x, c.off_x);
        EXPECT_EQ(v.off_y, c.off_y);
        EXPECT_EQ(v.whole, c.whole);
        EXPECT_EQ(scaler_is_identity(v), (c.window_w == c.frame_w && c.window_h == c.frame_h) || c.window_w == 0);
        int fx = 0, fy = 0;
        scaler_to_frame(v, c.px, c.py, fx, fy);
        EXPECT_EQ(fx, c.fx);
        EXPECT_EQ(fy, c.fy);
    }
}

// A window of `fill` pixels with the scaled frame copied in.
struct copied {
    scaler_view v;
    std::vector<uint32_t> window;
    size_t bytes;
    copied(const std::vector<uint32_t> &frame, int fw, int fh, int ww, int wh, int smooth, uint32_t fill)
        : v(scaler_fit(fw, fh, ww, wh, smooth))
        , window((size_t)ww * wh, fill)
    {
        bytes = scaler_copy(v, frame.data(), fw * 4, window.data(), ww * 4);
    }
    uint32_t at(int x, int y) const { return window[(size_t)y * v.window_w + x]; }
    bool inside(int x, int y) const
    {
        return x >= v.off_x && x < v.off_x + v.out_w && y >= v.off_y && y < v.off_y + v.out_h;
    }
};

const uint32_t SENTINEL = 0x12345678;

TEST(ScalerCopy, WholeMultiplesShowTheFramePixelThePointerMapsTo)
{
    // Every pixel different, so a shifted or stretched copy shows.
    int fw = 5, fh = 3;
    std::vector<uint32_t> frame((size_t)fw * fh);
    for (size_t i = 0; i < frame.size(); i++)
        frame[i] = 0x01010101u * (uint32_t)(i + 1);
    for (auto size : {std::pair<int, int>{17, 10}, {10, 6}, {5, 3}, {16, 9}}) {
        copied c(frame, fw, fh, size.first, size.second, 0, SENTINEL);
        SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
        ASSERT_GT(c.v.whole, 0);
        EXPECT_EQ(c.bytes, (size_t)c.v.out_w * c.v.out_h * 4);
        for (int y = 0; y < c.v.window_h; y++)
            for (int x = 0; x < c.v.window_w; x++) {
                if (!c.inside(x, y)) {
                    ASSERT_EQ(c.at(x, y), SENTINEL) << x << "," << y;  // the bars are not the copy's
                    continue;
                }
                int fx, fy;
                scaler_to_frame(c.v, x, y, fx, fy);
                ASSERT_EQ(c.at(x, y), frame[(size_t)fy * fw + fx]) << x << "," << y;
            }
    }
}

TEST(ScalerCopy, FilteredCopiesKeepFlatColoursAndBlendEdges)
{
    // Left half black, right half white, all opaque: flat areas must stay exact
    // (alpha too), the seam must only rise from left to right.
    int fw = 8, fh = 6;
    std::vector<uint32_t> frame((size_t)fw * fh);
    for (int y = 0; y < fh; y++)
        for (int x = 0; x < fw; x++)
            frame[(size_t)y * fw + x] = x < fw / 2 ? 0xff000000u : 0xffffffffu;
    for (auto size : {std::pair<int, int>{21, 13}, {6, 6}, {13, 9}, {3, 2}}) {
        copied c(frame, fw, fh, size.first, size.second, 1, SENTINEL);
        SCOPED_TRACE(testing::Message() << size.first << "x" << size.second);
        ASSERT_EQ(c.v.whole, 0);
        EXPECT_EQ(c.bytes, (size_t)c.v.out_w * c.v.out_h * 4);
        for (int y = 0; y < c.v.window_h; y++) {
            uint32_t before = 0;
            for (int x = 0; x < c.v.window_w; x++) {
                uint32_t p = c.at(x, y);
                if (!c.inside(x, y)) {
                    ASSERT_EQ(p, SENTINEL) << x << "," << y;
                    continue;
                }
                uint32_t grey = p & 0xff;
                ASSERT_EQ(p, 0xff000000u | grey * 0x010101u) << x << "," << y;  // grey, opaque
                ASSERT_GE(grey, before & 0xff) << x << "," << y;
                before = p;
            }
            if (c.v.out_w > 2 && c.inside(c.v.off_x, y)) {
                EXPECT_EQ(c.at(c.v.off_x, y), 0xff000000u);
                EXPECT_EQ(c.at(c.v.off_x + c.v.out_w - 1, y), 0xffffffffu);
            }
        }
    }
}

TEST(ScalerCopy, BarsFillExactlyWhatTheFrameLeaves)
{
    std::vector<uint32_t> frame(8 * 6, 0xff00ff00u);
    for (int smooth : {0, 1})
        for (auto size : {std::pair<int, int>{20, 9}, {9, 20}, {8, 6}, {11, 7}}) {
            copied c(frame, 8, 6, size.first, size.second, smooth, SENTINEL);
            size_t bars = scaler_fill_bars(c.v, c.window.data(), c.v.window_w * 4, 0xff102030u);
            EXPECT_EQ(bars + c.bytes, c.window.size() * 4) << size.first << "x" << size.second;
            for (size_t i = 0; i < c.window.size(); i++)
                ASSERT_NE(c.window[i], SENTINEL) << i;
        }
}

}  // namespace
