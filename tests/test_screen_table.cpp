// The screen table: a screen reached by its name, a name registered again
// replaced, and names with no such step answered with nothing.
#include <gtest/gtest.h>

#include <string>

#include "core/screen_table.h"

namespace {

// Each step appends its own words to this shared log, so a case can see which step ran. The steps
// are plain functions without state, and the log is the only trace they leave. Each case clears
// the log before it runs.
std::string calls;
void enter_a() { calls += "enter a;"; }
void update_a() { calls += "update a;"; }
void enter_b() { calls += "enter b;"; }
void quit_b() { calls += "quit b;"; }
// The level is written into the log so that a case can check it arrives unchanged: calling with 7
// gives "won b 7;".
void won_b(int level) { calls += "won b " + std::to_string(level) + ";"; }

TEST(ScreenTable, ReachesEachStepByName)
{
    // The order of these calls is what the cases check. "b" is registered once with no enter step,
    // gets its quit and after-win steps, and is then registered again.
    screen_register("a", enter_a, update_a);
    screen_register("b", nullptr, update_a);
    screen_register_quit("b", quit_b);
    screen_register_after_win("b", won_b);
    screen_register("b", enter_b, nullptr);  // again: enter and frame replaced, the extras kept

    struct {
        const char *name;
        void (*act)();
        const char *expected;
    } cases[] = {
        {"enter a", [] { screen_enter("a"); }, "enter a;"},
        {"frame of a", [] { screen_update("a")(); }, "update a;"},
        {"enter b, registered again", [] { screen_enter("b"); }, "enter b;"},
        {"quit on b", [] { screen_quit("b"); }, "quit b;"},
        {"a level won from b", [] { screen_enter_after_win("b", 7); }, "won b 7;"},
        {"a has no quit step", [] { screen_quit("a"); }, ""},
        {"a takes no level won", [] { screen_enter_after_win("a", 3); }, ""},
        {"an unknown name", [] { screen_enter("nowhere"); }, ""},
    };
    // Every case starts from an empty log. An empty expected string therefore means the call ran
    // nothing at all: a step that was never given, or a name that was never registered.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        calls.clear();
        c.act();
        EXPECT_EQ(calls, c.expected);
    }
    EXPECT_TRUE(screen_can_enter("a"));
    // The second registration of "b" passed nullptr as its frame step, so update_a is gone and a
    // null function comes back.
    EXPECT_EQ(screen_update("b"), nullptr);
    EXPECT_EQ(screen_update("nowhere"), nullptr);
    EXPECT_FALSE(screen_can_enter("nowhere"));
}

// "c" has a frame step but no enter step. It must therefore report that it cannot be entered, and
// entering it must call nothing.
TEST(ScreenTable, NoEnterMeansNotEnterable)
{
    screen_register("c", nullptr, update_a);
    calls.clear();
    EXPECT_FALSE(screen_can_enter("c"));
    screen_enter("c");
    EXPECT_EQ(calls, "");
}

}  // namespace
