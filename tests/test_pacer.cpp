// Frame pacer, media folder rule and number text.
#include <gtest/gtest.h>

#include "core/pacer.h"
#include "core/state.h"

namespace {

// Fake clock state shared by the two hooks below, so the tests choose when time passes. SetUp
// resets it.
Uint32 fake_now;
Uint32 slept;
Uint32 clock_now() { return fake_now; }
void clock_delay(Uint32 ms)
{
    slept += ms;
    fake_now += ms;
}

class Pacer : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The clock hooks must be in place before pacer_start, which then reads the fake time of
        // 1000 as the start of the first 50 ms frame.
        pacer_clock = {clock_now, clock_delay};
        fake_now = 1000;
        slept = 0;
        pacer_set_frame(50);
        pacer_start();
    }
};

TEST_F(Pacer, EarlyFrameSleepsExactlyUntilItsDeadline)
{
    fake_now += 20;  // the frame took 20 ms of its 50
    pacer_wait();
    EXPECT_EQ(slept, 30u);
    EXPECT_EQ(fake_now, 1050u);
    EXPECT_EQ(pacer.deadline, 1100u);
}

TEST_F(Pacer, WaitLongerThanOneFrameIsCutAndDeadlineRestarts)
{
    // The deadline is 500 ms away, more than one frame, so the wait sleeps only 50 ms and the
    // deadline starts again from 1050.
    pacer.deadline = fake_now + 500;
    pacer_wait();
    EXPECT_EQ(slept, 50u);
    EXPECT_EQ(pacer.deadline, 1000u + 50u);
}

TEST_F(Pacer, EleventhLateFrameLowersTheRateTo15)
{
    testing::internal::CaptureStderr();
    // Each frame takes 80 ms against a 50 ms budget, so every frame is late. The rate falls from
    // 20 to 15 frames per second (66 ms) only on the eleventh.
    for (int i = 0; i < 10; i++) {
        fake_now += 80;
        pacer_wait();
        EXPECT_EQ(pacer.target_fps, 20u) << "frame " << i;
    }
    fake_now += 80;
    pacer_wait();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Frames keep coming late: running at 15 frames per second\n");
    EXPECT_EQ(pacer.target_fps, 15u);
    EXPECT_EQ(pacer.frame_ms, 66);
    EXPECT_EQ(pacer.late_count, 0u);
    EXPECT_EQ(slept, 0u);
}

TEST_F(Pacer, OneEarlyFrameResetsTheLateCount)
{
    for (int i = 0; i < 9; i++) {
        fake_now += 80;
        pacer_wait();
    }
    EXPECT_EQ(pacer.late_count, 9u);
    // No time passes, so this frame ends before its deadline.
    pacer_wait();  // finishes early
    EXPECT_EQ(pacer.late_count, 0u);
}

// The floor is said once: late frames at 15 cannot lower it further.
TEST_F(Pacer, At15LateFramesSayNothingMore)
{
    pacer_set_frame(66);
    testing::internal::CaptureStderr();
    for (int i = 0; i < 24; i++) {
        fake_now += 100;
        pacer_wait();
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(pacer.target_fps, 15u);
}

TEST(NumberText, OverwritesOneSharedBuffer)
{
    const char *a = number_text(80);
    EXPECT_STREQ(a, "80");
    // The smallest int is written this way because 2147483648 does not fit an int literal.
    const char *b = number_text(-2147483647 - 1);
    EXPECT_EQ(a, b);
    EXPECT_STREQ(b, "-2147483648");
}

}  // namespace
