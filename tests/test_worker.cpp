// The background worker: the latest post wins, a running job stops when its
// result is no longer wanted, progress and results reach the poster, and
// without a thread the poster's frame does the work.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/worker.h"
#include "platform/host.h"

namespace {

SDL_Thread *no_thread(int (*)(void *), void *) { return nullptr; }

// Spins (bounded by a count, not a clock) until done() holds.
template <class F> bool settle(F done, long tries = 20000000L)
{
    for (long i = 0; i < tries && !done(); i++)
        std::this_thread::yield();
    return done();
}

// A job that says it started, reports progress 7, and runs until it is asked
// to stop once the gate opens (or gives up, having seen no stop).
struct blocking_job {
    std::atomic<bool> started{false}, gate{false}, saw_stop{false}, ended{false};
    worker::job job()
    {
        return [this](const worker_job &w) {
            started = true;
            w.progress(7);
            for (long i = 0; i < 20000000L && !(gate && w.stop->load()); i++)
                std::this_thread::yield();
            saw_stop = w.stop->load();
            ended = true;
            return -1;
        };
    }
};

worker::job value(int v, std::atomic<int> *runs = nullptr)
{
    return [v, runs](const worker_job &) {
        if (runs)
            ++*runs;
        return v;
    };
}

TEST(Worker, ARunningJobStopsForANewerPostOrAWithdrawal)
{
    struct entry {
        const char *how;
        bool newer_posts;  // else a withdrawal
    } cases[] = {{"newer posts", true}, {"withdrawal", false}};
    for (const entry &e : cases) {
        SCOPED_TRACE(e.how);
        worker w(host_start_thread, worker::IN_POST);
        blocking_job first;
        std::atomic<int> replaced_runs{0};
        w.post(first.job());
        ASSERT_TRUE(settle([&] { return first.started.load(); }));
        EXPECT_EQ(w.progress(), 7);
        int r = 0;
        EXPECT_FALSE(w.result(r));
        if (e.newer_posts) {
            w.post(value(2, &replaced_runs));
            w.post(value(3));
        } else {
            w.withdraw();
        }
        first.gate = true;
        ASSERT_TRUE(settle([&] { return first.ended.load(); }));
        EXPECT_TRUE(first.saw_stop);
        if (e.newer_posts) {
            ASSERT_TRUE(settle([&] { return w.result(r); }));
            EXPECT_EQ(r, 3);
            EXPECT_EQ(replaced_runs, 0) << "a job replaced while waiting ran";
        } else {
            EXPECT_FALSE(settle([&] { return w.result(r); }, 100000)) << "a withdrawn job's result came back";
        }
        // The worker goes on with the next post; its result stays until a newer one.
        w.post(value(4));
        ASSERT_TRUE(settle([&] { return w.result(r); }));
        EXPECT_EQ(r, 4);
        EXPECT_TRUE(w.result(r));
    }
}

// Without a thread: in the post itself, or in the next poll, which has no
// result yet; in both only the latest post's result is given.
TEST(Worker, WithoutAThreadTheFrameDoesTheWork)
{
    struct entry {
        worker::fallback mode;
        int runs;         // the replaced post runs too where posts run at once
        int empty_polls;  // polls before the result
    } cases[] = {{worker::IN_POST, 2, 0}, {worker::IN_NEXT_POLL, 1, 1}};
    for (const entry &e : cases) {
        SCOPED_TRACE(e.mode);
        worker w(no_thread, e.mode);
        std::atomic<int> runs{0};
        bool in_frame = false, stopped = true;
        w.post(value(1, &runs));
        w.post([&](const worker_job &j) {
            ++runs;
            in_frame = j.in_frame;
            stopped = j.stop->load();
            return 2;
        });
        int r = 0, empty = 0;
        while (!w.result(r) && empty < 5)
            empty++;
        EXPECT_EQ(empty, e.empty_polls);
        EXPECT_EQ(r, 2);
        EXPECT_EQ(runs, e.runs);
        EXPECT_TRUE(in_frame);
        EXPECT_FALSE(stopped);
        w.withdraw();
        EXPECT_FALSE(w.result(r));
        EXPECT_EQ(runs, e.runs);
    }
}

}  // namespace
