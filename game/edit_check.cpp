#include "game/edit_check.h"

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <mutex>

#include "platform/host.h"

namespace {

// Enough for a crowded hand-made board; beyond it the badge says so.
const uint64_t WORKER_NODES = 20000000;
// Without a worker thread (the page) the check runs inside a frame: keep it short.
const uint64_t INLINE_NODES = 400000;

// Made once and never freed: the worker may still be searching at exit.
struct shared_state {
    std::mutex lock;
    std::condition_variable wake;
    int8_t grid[EB_CELLS] = {};  // guarded by lock
    unsigned posted = 0;         // guarded by lock
    unsigned answered = 0;       // guarded by lock
    eb_badge answer;             // guarded by lock
    std::atomic<bool> cancel{false};
};
shared_state &sh()
{
    static shared_state *s = new shared_state;
    return *s;
}

bool started, no_worker;
bool inline_waiting;  // the page: a posted board waits for the next poll

int worker_main(void *)
{
    shared_state &s = sh();
    unsigned taken = 0;
    for (;;) {
        int8_t grid[EB_CELLS];
        {
            std::unique_lock<std::mutex> hold(s.lock);
            s.wake.wait(hold, [&] { return s.posted != taken; });
            taken = s.posted;
            memcpy(grid, s.grid, sizeof grid);
            s.cancel.store(false);
        }
        eb_badge b = eb_check(grid, WORKER_NODES, &s.cancel);
        std::lock_guard<std::mutex> hold(s.lock);
        if (taken == s.posted) {
            s.answer = b;
            s.answered = taken;
        }
    }
    return 0;
}

bool have_worker()
{
    if (!started) {
        started = true;
        sh();
        no_worker = host_start_thread(worker_main, nullptr) == nullptr;
    }
    return !no_worker;
}

}  // namespace

void ec_post(const int8_t grid[EB_CELLS])
{
    shared_state &s = sh();
    bool worker = have_worker();
    std::lock_guard<std::mutex> hold(s.lock);
    memcpy(s.grid, grid, sizeof s.grid);
    s.posted++;
    s.cancel.store(true);
    if (worker)
        s.wake.notify_one();
    else
        inline_waiting = true;
}

eb_badge ec_poll()
{
    shared_state &s = sh();
    if (inline_waiting) {
        // One frame shows "Checking..." before the page's short search.
        inline_waiting = false;
        s.answer = eb_check(s.grid, INLINE_NODES);
        s.answered = s.posted;
        return eb_badge();
    }
    std::lock_guard<std::mutex> hold(s.lock);
    return s.answered == s.posted ? s.answer : eb_badge();
}
