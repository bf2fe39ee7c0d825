// Particles: emission counts, bursts, directions, fading, frames and the end of an effect.
#include "render/particles.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "render/sprite.h"
#include "render_support.h"

namespace {

int count(const emitter &e)
{
    int n = 0;
    for (particle *p = e.particles; p; p = p->next)
        n++;
    return n;
}

// A quiet emitter: no burst, long-lived particles, emitting for ever.
void quiet(emitter &e)
{
    e.set_defaults();
    e.burst_count = 0;
    e.life = 1000;
    e.end_frame = -1;
    e.x_spread = e.y_spread = 1;
}

TEST(Particles, ContinuousEmissionPaysWholeParticles)
{
    struct {
        float rate;
        int interval;
        std::vector<int> counts;  // after each frame
    } cases[] = {
        {0.75f, 0, {0, 1, 1, 2, 2, 3}},                          // 0.75, 1.5 -> one, drop the half
        {2.5f, 0, {2, 4, 6, 8}},                                 // two a frame
        {1.0f, 0, {1, 2, 3}}, {0.5f, 3, {0, 0, 0, 2, 2, 2, 3}},  // owed from the second frame, paid at 3
    };
    for (auto &c : cases) {
        emitter e;
        quiet(e);
        e.rate = c.rate;
        e.interval = c.interval;
        for (size_t i = 0; i < c.counts.size(); i++) {
            e.update();
            EXPECT_EQ(count(e), c.counts[i]) << "rate " << c.rate << " frame " << i;
        }
    }
}

TEST(Particles, TheBurstFiresOnceAtTheStartFrame)
{
    emitter e;
    quiet(e);
    e.start_frame = 2;
    e.burst_count = 5;
    e.rate = 1.0f;
    const int want[] = {0, 0, 6, 7, 8};
    for (int n : want) {
        e.update();
        EXPECT_EQ(count(e), n);
    }
}

TEST(Particles, EmissionEndsAndTheListIsClearedUnlessEndFrameIsMinusOne)
{
    struct {
        int end_frame, after_50;
    } cases[] = {{-1, 2}, {10, 0}};
    for (auto c : cases) {
        emitter e;
        quiet(e);
        e.life = 2;  // drawn with 1 and 0 frames left, then gone
        e.rate = 1.0f;
        e.end_frame = c.end_frame;
        for (int i = 0; i < 50; i++)
            e.update();
        EXPECT_EQ(count(e), c.after_50) << c.end_frame;
    }

    emitter e;  // no particle outlives end_frame + life, whatever its own life
    quiet(e);
    e.end_frame = 3;
    e.life = 5;
    e.particles = new particle{100, 0, 0, 0, 0, 0, 0, 0, 0, nullptr};
    for (int age = 0; age < 8; age++)
        e.update();
    EXPECT_EQ(count(e), 1);
    e.update();  // age 8 = end_frame + life
    EXPECT_EQ(count(e), 0);
}

std::set<int> degrees_of(emitter &e, int n)
{
    std::set<int> seen;
    for (int i = 0; i < n; i++)
        e.emit_one();
    for (particle *p = e.particles; p; p = p->next) {
        int d = (int)std::lround(atan2(p->dir_x, p->dir_y) * 180.0 / M_PI);
        seen.insert(d == -180 ? 180 : d);
    }
    e.clear();
    return seen;
}

TEST(Particles, DirectionsComeFromTheSpreadOrItsSteps)
{
    emitter e;
    quiet(e);
    e.angle_steps = 4;
    e.angle_spread = 360;
    EXPECT_EQ(degrees_of(e, 200), (std::set<int>{-90, 0, 90, 180}));

    e.angle_steps = 0;
    e.angle = 90;  // to the right
    e.angle_spread = 10;
    std::set<int> want;
    for (int d = 85; d <= 94; d++)
        want.insert(d);
    EXPECT_EQ(degrees_of(e, 500), want);

    e.angle_spread = 0;
    e.angle = 180;
    e.speed = 2;
    e.x = 10;
    e.y = 10;
    e.emit_one();
    particle *p = e.particles;
    EXPECT_NEAR(p->dir_x, 0.0f, 1e-6);
    EXPECT_NEAR(p->dir_y, -1.0f, 1e-6);  // 180 points up the screen
    e.gravity_x = 0.5f;
    e.move_particles();
    EXPECT_NEAR(p->x, 11.0f, 1e-5);  // gravity bends the direction, scaled by speed
    EXPECT_NEAR(p->y, 8.0f, 1e-5);
}

TEST(Particles, AnAreaWithoutSizeEmitsAtItsCorner)
{
    emitter e;
    quiet(e);
    e.x = 40;
    e.y = 50;
    struct {
        int xs, ys;
    } cases[] = {{0, 0}, {-3, 1}, {1, -7}};
    for (auto c : cases) {
        e.x_spread = c.xs;
        e.y_spread = c.ys;
        e.emit_one();  // used to divide by zero
        EXPECT_EQ(e.particles->x, 40.0f);
        EXPECT_EQ(e.particles->y, 50.0f);
    }
    e.x_spread = 3;
    for (int i = 0; i < 100; i++) {
        e.emit_one();
        EXPECT_GE(e.particles->x, 40.0f);
        EXPECT_LE(e.particles->x, 42.0f);
    }
}

// Each spread draws evenly around its base: the area from the corner right and
// down, the others centred on the base (half the spread below it).
TEST(Particles, SpreadsReachExactlyTheirRanges)
{
    emitter e;
    quiet(e);
    e.x = 40;
    e.x_spread = 7;
    e.y = 50;
    e.y_spread = 3;
    e.speed = 2.0f;
    e.speed_spread = 4.0f;
    e.alpha = 500;
    e.alpha_spread = 101;
    e.life = 20;
    e.life_spread = 10;
    e.fade_frames = 10;
    e.frames = 6;
    e.random_frame = true;
    for (int i = 0; i < 5000; i++)
        e.emit_one();

    struct {
        const char *name;
        float (*of)(const particle &);
        float low, high;
    } ranges[] = {
        {"x", [](const particle &p) { return p.x; }, 40, 46},
        {"y", [](const particle &p) { return p.y; }, 50, 52},
        {"alpha", [](const particle &p) { return (float)p.alpha; }, 450, 550},
        {"life", [](const particle &p) { return (float)p.life; }, 15, 24},
        {"frame", [](const particle &p) { return p.frame; }, 0, 5},
        {"speed", [](const particle &p) { return p.speed; }, 1.5f, 1.5f + 0.9999f * 4.0f},
    };
    for (const auto &r : ranges) {
        float low = 1e9f, high = -1e9f;
        for (particle *p = e.particles; p; p = p->next) {
            low = std::min(low, r.of(*p));
            high = std::max(high, r.of(*p));
        }
        EXPECT_NEAR(low, r.low, 0.01f) << r.name;
        EXPECT_NEAR(high, r.high, 0.01f) << r.name;
    }
    // The fade step comes from the particle's own opacity.
    for (particle *p = e.particles; p; p = p->next)
        ASSERT_EQ(p->fade_step, (float)(p->alpha / 10));
    e.clear();

    // Without random frames, the frames per picture come from the emitter's
    // life, not the particle's.
    e.random_frame = false;
    for (int i = 0; i < 50; i++) {
        e.emit_one();
        EXPECT_EQ(e.particles->frame, 3.0f);
    }
    e.clear();
}

TEST(Particles, RemoveDeadKeepsTheOrderOfTheLiving)
{
    emitter e;
    for (int life : {5, 0, -2, 3, -1}) {  // linked at the head: -1 ends up first
        e.particles = new particle{life, 0, 0, 0, 0, 0, 0, 0, 0, e.particles};
    }
    e.remove_dead();
    std::vector<int> lives;
    for (particle *p = e.particles; p; p = p->next)
        lives.push_back(p->life);
    EXPECT_EQ(lives, (std::vector<int>{3, 0, 5}));
    e.set_defaults();
    EXPECT_EQ(count(e), 3);  // defaults leave the list alone
    e.clear();
    EXPECT_EQ(e.particles, nullptr);
}

class ParticleDraw : public ::testing::Test {
protected:
    sprite picture;  // four 5x5 frames: red, green, blue, white

    void SetUp() override
    {
        open_test_video();
        fill(screen, rgb(0, 0, 0));
        picture.surface = display_surface(20, 5);
        const int c[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
        for (int i = 0; i < 4; i++)
            fill(picture.surface, rgb(c[i][0], c[i][1], c[i][2]), i * 5, 0, 5, 5);
        picture.image_w = 20;
        picture.image_h = 5;
        picture.frame_w = picture.frame_h = 5;
    }

    Uint32 frame_colour(int frame)
    {
        const Uint32 c[5] = {rgb(255, 0, 0), rgb(0, 255, 0), rgb(0, 0, 255), rgb(255, 255, 255), rgb(0, 0, 0)};
        return frame < 0 ? c[4] : c[frame];
    }
};

TEST_F(ParticleDraw, FadingReachesZeroOnTheLastFrame)
{
    emitter e;
    quiet(e);
    e.burst_count = 1;
    e.alpha = 1000;
    e.fade_frames = 10;
    e.life = 10;
    for (int k = 1; k <= 10; k++) {
        e.update();
        ASSERT_EQ(count(e), 1);
        EXPECT_EQ(e.particles->life, 10 - k);
        EXPECT_EQ(e.particles->alpha, 1000 - 100 * k);
    }
    e.draw(picture);
    EXPECT_EQ(picture.surface->format->alpha, 0);
    e.update();
    EXPECT_EQ(count(e), 0);
}

TEST_F(ParticleDraw, AnEmptyEmitterStillSetsTheAlpha)
{
    emitter e;
    quiet(e);
    e.alpha = 600;
    e.draw(picture);
    EXPECT_EQ(picture.surface->format->alpha, 150);
    e.alpha_spread = 10;  // then each particle sets its own
    e.alpha = 1023;
    e.draw(picture);
    EXPECT_EQ(picture.surface->format->alpha, 150);
}

TEST_F(ParticleDraw, FramesStepDownAsTheParticleAges)
{
    emitter e;
    quiet(e);
    e.burst_count = 1;
    e.life = 30;
    e.frames = 4;  // 7 life frames per picture frame
    e.x = 100;
    e.y = 100;
    struct {
        int life, frame;  // -1: past the picture, nothing drawn
    } cases[] = {{29, -1}, {28, -1}, {27, 3}, {21, 3}, {20, 2}, {7, 1}, {6, 0}, {0, 0}};
    size_t next = 0;
    for (int k = 1; k <= 30 && next < std::size(cases); k++) {
        e.update();
        if (e.particles->life != cases[next].life)
            continue;
        fill(screen, rgb(0, 0, 0));
        e.draw(picture);
        EXPECT_EQ(pixel(screen, 102, 102), frame_colour(cases[next].frame)) << cases[next].life;
        next++;
    }
    EXPECT_EQ(next, std::size(cases));
}

TEST_F(ParticleDraw, ALifeShorterThanThePictureShowsFrameZero)
{
    emitter e;
    quiet(e);
    e.burst_count = 1;
    e.life = 3;
    e.frames = 4;  // 3 / 4 = 0 life frames per picture frame
    e.x = 50;
    e.y = 60;
    e.update();
    e.draw(picture);
    EXPECT_EQ(pixel(screen, 50, 60), frame_colour(0));

    e.random_frame = true;  // a fixed frame for the whole life
    e.clear();
    e.emit_one();
    int frame = (int)e.particles->frame;
    EXPECT_GE(frame, 0);
    EXPECT_LT(frame, 4);
    e.draw(picture);
    EXPECT_EQ(pixel(screen, 50, 60), frame_colour(frame));
}

}  // namespace
