#include "core/worker.h"

#include <condition_variable>
#include <mutex>

struct worker::shared {
    std::mutex lock;
    std::condition_variable wake;
    bool threaded = false;
    job waiting;            // guarded by lock; empty when none waits
    unsigned posted = 0;    // guarded by lock: posts and withdrawals so far
    unsigned answered = 0;  // guarded by lock: the post the result belongs to
    std::any answer;        // guarded by lock
    std::atomic<bool> stop{false};
    std::atomic<int> done{0};

    // Runs j for post number n; a result that came too late is never given.
    void answer_with(job &j, unsigned n, bool in_frame)
    {
        std::any r = j(worker_job{&stop, in_frame, &done});
        std::lock_guard<std::mutex> hold(lock);
        answer = std::move(r);
        answered = n;
    }

    // Takes the waiting job, if any, as the one to run now.
    bool take_waiting(job &j, unsigned &n)
    {
        if (!waiting)
            return false;
        j = std::move(waiting);
        waiting = nullptr;
        n = posted;
        stop.store(false);
        done.store(0);
        return true;
    }
};

int worker::run(void *data)
{
    shared &s = *(shared *)data;
    for (;;) {
        job j;
        unsigned n;
        {
            std::unique_lock<std::mutex> hold(s.lock);
            s.wake.wait(hold, [&] { return s.take_waiting(j, n); });
        }
        s.answer_with(j, n, false);
    }
    return 0;
}

worker::shared &worker::state()
{
    if (!s) {
        s = new shared;
        s->threaded = start(run, s) != nullptr;
    }
    return *s;
}

void worker::post(job j)
{
    shared &w = state();
    job now;
    unsigned n = 0;
    {
        std::lock_guard<std::mutex> hold(w.lock);
        w.posted++;
        w.waiting = std::move(j);
        w.stop.store(true);
        if (w.threaded)
            w.wake.notify_one();
        else if (without_thread == IN_POST)
            w.take_waiting(now, n);
    }
    if (now)
        w.answer_with(now, n, true);
}

void worker::withdraw()
{
    if (!s)
        return;  // nothing was ever posted
    std::lock_guard<std::mutex> hold(s->lock);
    s->posted++;
    s->waiting = nullptr;
    s->stop.store(true);
}

bool worker::take(std::any &out)
{
    if (!s)
        return false;
    job now;
    unsigned n = 0;
    {
        std::lock_guard<std::mutex> hold(s->lock);
        if (s->threaded || !s->take_waiting(now, n)) {
            if (s->answered != s->posted || !s->answer.has_value())
                return false;
            out = s->answer;
            return true;
        }
    }
    // No thread: this poll does the work, the next one has its result.
    s->answer_with(now, n, true);
    return false;
}

int worker::progress() const { return s ? s->done.load() : 0; }
