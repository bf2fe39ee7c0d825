// Transitions: alphas, slide positions, zoom, curtain, interlace, blinds and their ends.
#include "render/fade.h"

#include <SDL/SDL_rotozoom.h>

#include "core/settings.h"
#include "core/state.h"
#include "render/video.h"
#include "render_support.h"

namespace {

// The display and buffer size that every expectation below assumes; count_new and the full-screen
// loops walk exactly this many rows and columns, so the test video must open at 240 by 320.
const int W = 240, H = 320;

class Fade : public ::testing::Test {
protected:
    // Pixel values already mapped to the display format, so they can be compared directly with
    // what pixel() reads back.
    Uint32 old_colour, new_colour;

    // The old picture red on the display and in buffer 0, the new one green in buffer 1.
    void SetUp() override
    {
        open_test_video();
        old_colour = rgb(255, 0, 0);
        new_colour = rgb(0, 255, 0);
        fill(screen, old_colour);
        fill(screen2[0], old_colour);
        fill(screen2[1], new_colour);
        // Flags 0 turn off per-surface alpha, so buffer 1 blits opaque until the fader sets an
        // alpha; the cross-fade tests then read the alpha back from format->alpha.
        SDL_SetAlpha(screen2[1], 0, 255);
        // A fresh fade clears type, duration, distances and done, so nothing carries over when a
        // loop calls SetUp again for its next case.
        fader = fade();
    }

    // Runs maluj until done; returns the number of calls.
    int run_to_end()
    {
        int calls = 0;
        // The cap keeps a fader that never sets done from hanging the run; the count then comes
        // back as 10000, and tests expecting duration + 1 fail instead.
        while (!fader.done && calls < 10000) {
            fader.maluj();
            calls++;
        }
        return calls;
    }

    // Rows (or columns) of the display that show the new picture.
    int count_new(bool rows)
    {
        int n = 0;
        for (int i = 0; i < (rows ? H : W); i++)
            n += pixel(screen, rows ? 0 : i, rows ? i : 0) == new_colour;
        return n;
    }
};

TEST_F(Fade, CaptureKeepsTheOldPictureOnTheDisplay)
{
    // After the call, buffer 0 holds what the display showed before, buffer 1 holds what the
    // lambda drew, and the display is put back to the old picture.
    capture_transition([&] { fill(screen, rgb(0, 0, 255)); });
    EXPECT_EQ(pixel(screen2[0], 10, 10), old_colour);
    EXPECT_EQ(pixel(screen2[1], 10, 10), rgb(0, 0, 255));
    EXPECT_EQ(pixel(screen, 10, 10), old_colour);
}

TEST_F(Fade, CrossFadeAlphasForTwentyFrames)
{
    // Step k's alpha is k * 255 / 20 = k * 12.75, truncated: step 3 gives 38.25, so 38, step 20
    // reaches 255, and the 21st call stays at 255 and only then sets done.
    const int want[21] = {
        12, 25, 38, 51, 63, 76, 89, 102, 114, 127, 140, 153, 165, 178, 191, 204, 216, 229, 242, 255, 255};
    fader.type = 1;
    fader.duration = 20;
    fader.start();
    for (int i = 0; i < 21; i++) {
        EXPECT_EQ(fader.done, 0) << i;
        fader.maluj();
        EXPECT_EQ(screen2[1]->format->alpha, want[i]) << "step " << i + 1;
    }
    // So a fade of duration n needs n + 1 calls to maluj: n to draw and one more to finish.
    EXPECT_EQ(fader.done, 1);
    EXPECT_EQ(pixel(screen, 100, 100), new_colour);

    // Once done nothing is drawn.
    fill(screen, rgb(0, 0, 255));
    fader.maluj();
    EXPECT_EQ(pixel(screen, 100, 100), rgb(0, 0, 255));
}

TEST_F(Fade, CrossFadeOfSevenFramesEndsOpaque)
{
    // 255 / 7 is about 36.43 per step, truncated: step 2 gives 72.86, so 72, and step 6 gives
    // 218.57, so 218.
    const int want[6] = {36, 72, 109, 145, 182, 218};
    fader.type = 1;
    fader.duration = 7;
    fader.start();
    for (int i = 0; i < 6; i++) {
        fader.maluj();
        EXPECT_EQ(screen2[1]->format->alpha, want[i]) << "step " << i + 1;
    }
    fader.maluj();
    EXPECT_GE(screen2[1]->format->alpha, 254);  // 7 * (255 / 7) may fall just short
    EXPECT_EQ(fader.done, 0);
    // The eighth call forces the alpha to exactly 255 and finishes, whatever shortfall the seventh
    // step left.
    fader.maluj();
    EXPECT_EQ(screen2[1]->format->alpha, 255);
    EXPECT_EQ(fader.done, 1);
}

TEST_F(Fade, SlideFromTheUpperLeft)
{
    fader.type = 2;
    fader.direction = 8;
    fader.distance_a = fader.distance_b = 50;
    fader.duration = 10;
    fader.start();
    fader.maluj();  // step 1: the new picture's corner at (-45, -45)
    // With the corner at (-45, -45), the picture's last column is 240 - 45 - 1 = 194 and its last
    // row is 274. At step 1 the pixel is only required to differ from the old colour, not to equal
    // the new one.
    EXPECT_NE(pixel(screen, 194, 274), old_colour);
    EXPECT_EQ(pixel(screen, 195, 274), old_colour);
    EXPECT_EQ(pixel(screen, 194, 275), old_colour);
    for (int i = 2; i <= 10; i++)
        fader.maluj();  // step 10: at (0, 0), opaque
    EXPECT_EQ(pixel(screen, W - 1, H - 1), new_colour);
    EXPECT_EQ(pixel(screen, 0, 0), new_colour);
    // At step 10 the picture stands in place but the fade is not yet over; the eleventh call sets
    // done.
    EXPECT_EQ(fader.done, 0);
    fader.maluj();
    EXPECT_EQ(fader.done, 1);
}

// An opaque slide three steps in, with 70 still to go along a and 28 along b:
// each direction's picture stands off the side it comes from; others draw none.
TEST_F(Fade, EachSlideDirectionComesFromItsSide)
{
    // With distance_a 100, distance_b 40 and 10 frames, each step moves 10 and 4, so three steps
    // leave 70 and 28. Directions 0 and 9 expect the rectangle at (W, H), entirely off the
    // display, so no pixel may turn green.
    struct {
        int direction, x, y;
    } cases[] = {{1, 0, 70}, {2, 0, -70}, {3, 70, 0}, {4, -70, 0}, {5, 28, 70}, {6, 28, -70}, {7, 70, -28},
        {8, -70, -28}, {0, W, H}, {9, W, H}};
    for (auto c : cases) {
        fill(screen, old_colour);
        // The display and the fader are reset for each case, so a picture drawn for an earlier
        // direction cannot count.
        fader = fade();
        fader.type = 5;
        fader.direction = c.direction;
        fader.distance_a = 100;
        fader.distance_b = 40;
        fader.duration = 10;
        fader.start();
        for (int i = 0; i < 3; i++)
            fader.maluj();
        int wrong = 0;
        for (int y = 0; y < H; y++)
            for (int x = 0; x < W; x++) {
                bool inside = x >= c.x && y >= c.y && x < c.x + W && y < c.y + H;
                // Counts every pixel whose greenness disagrees with the expected rectangle, so
                // missing new pixels and stray ones both fail.
                wrong += (pixel(screen, x, y) == new_colour) != inside;
            }
        EXPECT_EQ(wrong, 0) << "direction " << c.direction;
    }
}

TEST_F(Fade, ZoomGrowsFromAThinStripe)
{
    fader.type = 6;
    fader.zoom_x0 = 0;
    fader.zoom_y0 = 1;
    fader.zoom_alpha = 0;
    fader.direction = 5;
    fader.distance_a = fader.distance_b = 120;
    fader.duration = 20;
    fader.start();
    fader.maluj();  // step 1: 1/20 of the width (12 columns), full height, at (114, 114)
    // These checks bracket the stripe: columns 114 to 125 and rows from 114 down are new, while
    // column 113, column 126 and row 113 stay old.
    EXPECT_EQ(pixel(screen, 114, 114), new_colour);
    EXPECT_EQ(pixel(screen, 125, 300), new_colour);
    EXPECT_EQ(pixel(screen, 113, 114), old_colour);
    EXPECT_EQ(pixel(screen, 126, 114), old_colour);
    EXPECT_EQ(pixel(screen, 114, 113), old_colour);
    for (int i = 2; i <= 20; i++)
        fader.maluj();
    EXPECT_EQ(pixel(screen, 0, 0), new_colour);
    EXPECT_EQ(pixel(screen, W - 1, H - 1), new_colour);
}

TEST_F(Fade, ZoomFadesInOnASixteenBitDisplay)
{
    // The blend bounds below assume a 16-bit display, so the test stops here if the display has
    // another depth.
    ASSERT_EQ(screen->format->BitsPerPixel, 16);
    fader.type = 6;
    fader.zoom_x0 = fader.zoom_y0 = 0.5;
    fader.zoom_alpha = 1;
    fader.direction = 1;
    fader.distance_a = 0;
    fader.duration = 20;
    fader.start();
    fader.maluj();  // alpha 12: the old picture still shows through
    Uint8 r, g, b;
    SDL_GetRGB(pixel(screen, 10, 10), screen->format, &r, &g, &b);
    // At alpha 12 the blend keeps about 255 * 243 / 255 = 243 of the red and takes about 12 of the
    // green; the loose bounds leave room for 16-bit rounding.
    EXPECT_GT(r, 200);
    EXPECT_LT(g, 40);
    run_to_end();
    EXPECT_EQ(pixel(screen, W - 1, H - 1), new_colour);
}

// A picture whose every pixel differs from its neighbours, so a wrong source pixel shows.
static void paint_pattern(SDL_Surface *s, int seed)
{
    // The channels mix x, y and the seed, so neighbouring pixels differ and the two buffers,
    // painted with different seeds, differ from each other.
    for (int y = 0; y < s->h; y++)
        for (int x = 0; x < s->w; x++)
            fill(s, SDL_MapRGB(s->format, (x * 7 + y + seed) & 255, (x * 3 + y * 5) & 255, (x ^ (y + seed)) & 255), x,
                y, 1, 1);
}

// The zoom draws exactly what SDL_gfx's zoomSurface, an alpha and a blit drew,
// on 16- and 32-bit displays, at several steps of both zooms the game uses.
TEST_F(Fade, ZoomMatchesZoomSurfacePixelForPixel)
{
    struct {
        double x0, y0;
        int direction, a, b;
    } cases[] = {{0.0, 1.0, 5, 120, 120}, {0.0, 0.0, 1, 110, 10}, {0.3, 0.7, 6, 40, 60}, {-0.5, 0.2, 5, 30, 30}};
    // The globals are swapped for 32-bit surfaces below, so the originals are kept to restore them
    // before those surfaces are freed.
    SDL_Surface *display = screen, *buffers[3] = {screen2[0], screen2[1], screen2[2]};
    for (int depth : {16, 32}) {
        // Zero-initialised, so the 16-bit pass, which allocates nothing, frees nothing at the end.
        SDL_Surface *own[4] = {};
        if (depth == 32) {  // the dummy display is 16-bit: stand in 32-bit surfaces
            for (SDL_Surface *&s : own)
                s = SDL_CreateRGBSurface(SDL_SWSURFACE, W, H, 32, 0xff0000, 0xff00, 0xff, 0);
            screen = own[0];
            for (int i = 0; i < 3; i++)
                screen2[i] = own[i + 1];
        }
        for (auto c : cases) {
            paint_pattern(screen2[0], 0);
            paint_pattern(screen2[1], 91);
            // The fader changes buffer 1's alpha, so each case puts it back to opaque before
            // starting.
            SDL_SetAlpha(screen2[1], 0, 255);
            fader = fade();
            fader.type = 6;
            fader.zoom_x0 = c.x0;
            fader.zoom_y0 = c.y0;
            fader.direction = c.direction;
            fader.distance_a = c.a;
            fader.distance_b = c.b;
            fader.zoom_alpha = 1;
            fader.duration = 20;
            fader.start();
            for (int step = 1; step <= 20; step++) {
                fader.maluj();
                // maluj still runs at every step because each frame builds on the last, but only
                // four steps are compared, to keep the run short.
                if (step != 1 && step != 7 && step != 10 && step != 20)
                    continue;
                float s = (float)step;
                // The expected scale is the step count times the fader's own zoom step, capped so
                // that x0 + zoom never passes 1, which is full size.
                double zx = std::min((double)(s * fader.zoom_step_x), 1.0 - c.x0);
                double zy = std::min((double)(s * fader.zoom_step_y), 1.0 - c.y0);
                // The distance moved so far, capped at the full distance. In the first case each
                // step moves 120 / 20 = 6, so step 7 has moved 42 and leaves the picture at 120 -
                // 42 = 78.
                int pa = std::min((int)(s * fader.move_step_a), c.a), pb = std::min((int)(s * fader.move_step_b), c.b);
                // Directions 1 and 5 start below the display and rise, while direction 6 starts
                // above it with a negative y. Direction 1 has no sideways offset, which matches
                // the slide cases above.
                int px = c.b - pb, py = c.direction == 1 ? c.a - pa : c.direction == 5 ? c.a - pa : pa - c.a;
                if (c.direction == 1)
                    px = 0;
                SDL_Surface *want = SDL_ConvertSurface(screen2[0], screen->format, SDL_SWSURFACE);
                SDL_Surface *zoomed = zoomSurface(screen2[1], c.x0 + zx, c.y0 + zy, SMOOTHING_OFF);
                // SDL 1.2 blits a surface that has an alpha mask by its per-pixel alpha and
                // ignores the surface alpha. Converting to the display format, which has no alpha
                // mask here, lets the alpha set below take effect.
                if (zoomed->format->Amask) {
                    SDL_Surface *plain = SDL_ConvertSurface(zoomed, screen->format, SDL_SWSURFACE);
                    SDL_FreeSurface(zoomed);
                    zoomed = plain;
                }
                SDL_SetAlpha(zoomed, SDL_SRCALPHA, (Uint8)std::min((int)(s * fader.alpha_step), 255));
                SDL_Rect at = {(Sint16)px, (Sint16)py, 0, 0};
                // Negative offsets are clipped by the blit; the w and h of the destination
                // rectangle are not used.
                SDL_BlitSurface(zoomed, nullptr, want, &at);
                int differ = 0;
                for (int y = 0; y < H; y++)
                    for (int x = 0; x < W; x++)
                        differ += pixel(screen, x, y) != pixel(want, x, y);
                EXPECT_EQ(differ, 0) << depth << " bits, zoom from " << c.x0 << "/" << c.y0 << ", step " << step;
                SDL_FreeSurface(zoomed);
                SDL_FreeSurface(want);
            }
        }
        // The globals are restored before the surfaces are freed, so later tests and TearDown see
        // the real display again.
        if (depth == 32) {
            screen = display;
            for (int i = 0; i < 3; i++)
                screen2[i] = buffers[i];
            for (SDL_Surface *s : own)
                SDL_FreeSurface(s);
        }
    }
}

TEST_F(Fade, BlindsOfFiftyBandsLeaveTheRowsPastTheLastBand)
{
    fader.type = 9;
    fader.direction = 1;
    fader.distance_a = 50;
    fader.duration = 5;
    fader.start();
    // Each band is 320 / 50 = 6 rows, with the remainder dropped, so rows 0 and 6, the first rows
    // of the first two bands, turn new while row 7 does not.
    fader.maluj();  // strip 6 / 5: one row of each band
    EXPECT_EQ(pixel(screen, 0, 0), new_colour);
    EXPECT_EQ(pixel(screen, 0, 6), new_colour);
    EXPECT_EQ(pixel(screen, 0, 7), old_colour);
    // Five calls, because one was already made above and the whole fade takes duration + 1 = 6
    // calls.
    EXPECT_EQ(run_to_end(), 5);
    for (int y = 0; y < H; y++)
        EXPECT_EQ(pixel(screen, 100, y), y <= 305 ? new_colour : old_colour) << y;
}

TEST_F(Fade, CurtainStretchesItsEdgeRow)
{
    // New picture: rows 0-79 white, row 80 green, the rest blue.
    fill(screen2[1], rgb(0, 0, 255));
    fill(screen2[1], rgb(255, 255, 255), 0, 0, W, 80);
    fill(screen2[1], new_colour, 0, 80, W, 1);
    fader.type = 7;
    fader.direction = 1;
    fader.duration = 4;
    fader.start();
    fader.maluj();  // step 1: p = 80
    // With p = 320 / 4 = 80, rows above p show the new picture in place, and every row from p down
    // repeats row p, here the single green row.
    EXPECT_EQ(pixel(screen, 5, 79), rgb(255, 255, 255));
    for (int y : {80, 81, 200, 319})
        EXPECT_EQ(pixel(screen, 5, y), new_colour) << y;
    run_to_end();
    EXPECT_EQ(pixel(screen, 5, 81), rgb(0, 0, 255));
    EXPECT_EQ(pixel(screen, 5, 319), rgb(0, 0, 255));
}

// Mid-way, every row (or column) beyond the edge shows the edge line and the
// revealed part shows the new picture in place, in all four directions.
TEST_F(Fade, CurtainMidWayShowsTheEdgeLineEverywhereBeyondIt)
{
    // The colour is different for every index below 320, since both i % 32 and i / 32 change, so a
    // line's colour identifies the source line it came from.
    auto line_colour = [&](int i) { return rgb((i % 32) * 8, (i / 32) * 4, 99); };
    for (int direction = 1; direction <= 4; direction++) {
        // Re-running SetUp resets the display, both buffers and the fader for each direction.
        SetUp();
        bool rows = direction < 3;
        int E = rows ? H : W;
        for (int i = 0; i < E; i++) {
            if (rows)
                fill(screen2[1], line_colour(i), 0, i, W, 1);
            else
                fill(screen2[1], line_colour(i), i, 0, 1, H);
        }
        fader.type = 7;
        fader.direction = direction;
        fader.duration = 6;
        fader.start();
        for (int k = 0; k < 3; k++)
            fader.maluj();  // step 3 of 6: p = E / 2
        int p = E / 2;
        for (int i = 0; i < E; i++) {
            int shown;
            if (direction == 1 || direction == 3)
                shown = i < p ? i : p;
            else
                shown = i >= E - p ? i : E - p;
            Uint32 got = rows ? pixel(screen, 7, i) : pixel(screen, i, 7);
            ASSERT_EQ(got, line_colour(shown)) << "direction " << direction << " line " << i;
        }
    }
}

// Every effect ends on the whole new picture, at whatever frame count.
TEST_F(Fade, EveryEffectEndsOnTheNewPicture)
{
    struct {
        int type, direction, duration;
    } cases[] = {{1, 1, 5}, {2, 3, 6}, {2, 7, 9}, {5, 1, 7}, {5, 6, 3}, {6, 2, 8}, {7, 1, 6}, {7, 2, 7}, {7, 3, 9},
        {7, 4, 11}, {8, 1, 10}, {8, 3, 12}, {9, 3, 5}, {9, 4, 7}, {7, 2, 400}};
    for (auto c : cases) {
        SetUp();
        fader.type = c.type;
        fader.direction = c.direction;
        fader.duration = c.duration;
        fader.distance_a = c.type == 9 ? 20 : 60;  // 20 bands divide 240 and 320
        fader.distance_b = 40;
        fader.zoom_x0 = 0.25;
        fader.zoom_y0 = 0.5;
        fader.start();
        // Each effect takes duration + 1 calls; the checks below then need green at the start of
        // every row and every column.
        EXPECT_EQ(run_to_end(), c.duration + 1) << c.type << "/" << c.direction;
        EXPECT_EQ(count_new(true), H) << c.type << "/" << c.direction;
        EXPECT_EQ(count_new(false), W) << c.type << "/" << c.direction;
        EXPECT_EQ(pixel(screen, W - 1, H - 1), new_colour) << c.type << "/" << c.direction;
    }
}

TEST_F(Fade, InterlaceSweepsFromBothEdges)
{
    fader.type = 8;
    fader.direction = 1;
    fader.duration = 16;  // 20 rows a frame
    fader.start();
    fader.maluj();  // p = 20: rows 0, 2, ..., 20 from the top, 319, 317, ... from the bottom
    for (int r : {0, 2, 20, 319, 317, 299})
        EXPECT_EQ(pixel(screen, 3, r), new_colour) << r;
    // Odd rows near the top, even rows near the bottom and the middle row 160 are still old after
    // one frame.
    for (int r : {1, 21, 22, 318, 298, 160})
        EXPECT_EQ(pixel(screen, 3, r), old_colour) << r;
}

TEST_F(Fade, SlidesWithoutADirectionDrawNoNewPicture)
{
    // Slide and zoom types with direction 0 or 9 still take duration + 1 = 4 calls, but they leave
    // the display untouched.
    for (int type : {2, 4, 5, 6})
        for (int direction : {0, 9}) {
            SetUp();
            fader.type = type;
            fader.direction = direction;
            fader.duration = 3;
            fader.start();
            fill(screen2[1], new_colour);  // types 2 and 4 would otherwise show a colour
            EXPECT_EQ(run_to_end(), 4);
            EXPECT_EQ(count_new(true), 0) << type << "/" << direction;
            EXPECT_EQ(count_new(false), 0) << type << "/" << direction;
        }
}

TEST_F(Fade, UnknownTypesDrawNothingButFinish)
{
    // Types outside 1 to 9 draw nothing, yet they still finish after 6 + 1 = 7 calls.
    for (int type : {0, 10, -1}) {
        SetUp();
        fill(screen, rgb(0, 0, 255));
        fader.type = type;
        fader.duration = 6;
        fader.start();
        EXPECT_EQ(run_to_end(), 7) << type;
        EXPECT_EQ(pixel(screen, 50, 50), rgb(0, 0, 255)) << type;
    }
}

TEST_F(Fade, FadeToColourReplacesTheNewPicture)
{
    struct {
        int type, r, g, b;
        int want_r, want_g, want_b;
    } cases[] = {{3, 0, 0, 255, 0, 0, 255}, {4, 511, 256, 0, 255, 0, 0}};
    for (auto c : cases) {
        SetUp();
        fader.type = c.type;
        fader.set_colour(c.r, c.g, c.b);
        fader.start();
        Uint32 want = rgb(c.want_r, c.want_g, c.want_b);
        for (int y : {0, 160, H - 1})
            for (int x : {0, 120, W - 1})
                EXPECT_EQ(pixel(screen2[1], x, y), want) << c.type << " " << x << "," << y;
    }
}

TEST_F(Fade, ADurationBelowOneActsAsOne)
{
    // A duration of 0 or -3 behaves as 1, so the first call is already opaque and in place, and
    // the second sets done.
    for (int duration : {0, -3}) {
        SetUp();
        fader.type = 2;
        fader.direction = 1;
        fader.distance_a = 100;
        fader.duration = duration;
        fader.start();
        fader.maluj();
        EXPECT_EQ(screen2[1]->format->alpha, 255) << duration;
        EXPECT_EQ(pixel(screen, 0, 0), new_colour) << duration;
        EXPECT_EQ(fader.done, 0);
        fader.maluj();
        EXPECT_EQ(fader.done, 1) << duration;
    }
}

TEST_F(Fade, BlindsWithNoBandsActAsOneBand)
{
    // Zero or negative bands behave as one band of all 320 rows; direction 2 reveals it from the
    // bottom at 320 / 4 = 80 rows per frame.
    for (int bands : {0, -2}) {
        SetUp();
        fader.type = 9;
        fader.direction = 2;
        fader.distance_a = bands;
        fader.duration = 4;
        fader.start();
        fader.maluj();  // one band of 320 rows, 80 revealed from the bottom
        EXPECT_EQ(count_new(true), 80) << bands;
        EXPECT_EQ(pixel(screen, 0, H - 1), new_colour);
        run_to_end();
        EXPECT_EQ(count_new(true), H) << bands;
    }
}

}  // namespace

namespace {

// Reduced motion: whatever effect a screen asks for, none runs (done at once)
// and the old picture fades out over the new one in a few flips, its share
// falling each time, until the new picture stands alone.
TEST_F(Fade, ReducedMotionMakesEveryEffectAShortCrossFade)
{
    // fade_effects 1 asks for reduced motion; at 20 frames per second, fps / 2 allows at most 10
    // cross-fade flips.
    fps = 20;
    settings.fade_effects = 1;
    for (int type = 1; type <= 9; type++) {
        SCOPED_TRACE(type);
        fill(screen, old_colour);
        capture_transition([&] { fill(screen, new_colour); });
        fader.type = type;
        fader.duration = 20;
        fader.start();
        EXPECT_EQ(fader.done, 1);
        int flips = 0, last_red = 256;
        // The cap of 20 stops a frame counter that never reaches zero from looping forever.
        while (fade_cross_frames_left() > 0 && flips < 20) {
            // Because the new picture is drawn whole before each flip, the red that remains
            // measures the old picture's share, which must fall with every flip.
            fill(screen, new_colour);  // the new screen, drawn whole every frame
            screen_flip();
            Uint8 r, g, b;
            rgb_at(screen, W / 2, H / 2, r, g, b);
            EXPECT_GT(r, 0) << "the old picture shows through";
            EXPECT_LT(r, last_red) << "and fades";
            last_red = r;
            flips++;
        }
        EXPECT_GE(flips, 2);
        EXPECT_LE(flips, fps / 2) << "a short one";
        fill(screen, new_colour);
        screen_flip();
        EXPECT_EQ(pixel(screen, W / 2, H / 2), new_colour);
    }
    // Restores full effects, so tests that run later see the setting as they expect it.
    settings.fade_effects = 0;
}

}  // namespace
