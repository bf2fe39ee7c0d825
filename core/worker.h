// One background thread for work where only the latest request matters (the
// hints, the editor's check, a puzzle generator): a post replaces a job still
// waiting and asks the running one to stop; the poster collects the result of
// its latest post and never waits for it. Where the platform gives no thread,
// the poster's own frame runs the job instead.
#pragma once
#include <SDL/SDL_thread.h>

#include <any>
#include <atomic>
#include <functional>

// What a job sees while it runs.
struct worker_job {
    const std::atomic<bool> *stop;  // set once its result is no longer wanted: return soon
    bool in_frame;                  // no thread: it runs inside a frame, so keep it short
    std::atomic<int> *done;         // its progress, in whatever unit it likes
    void progress(int n) const { done->store(n); }
};

class worker {
public:
    // Makes the thread (host_start_thread); nullptr where there is none.
    using starter = SDL_Thread *(*)(int (*body)(void *), void *data);
    // Without a thread the job runs inside post, or inside the next poll
    // (which then has no result yet, so a frame shows the work under way).
    enum fallback { IN_POST, IN_NEXT_POLL };
    using job = std::function<std::any(const worker_job &)>;

    constexpr worker(starter start, fallback without_thread)
        : start(start)
        , without_thread(without_thread)
    {
    }

    void post(job j);
    // No result is wanted until the next post: the running job is stopped.
    void withdraw();
    // The result of the latest post once it is in; false until then.
    template <class T> bool result(T &out)
    {
        std::any r;
        if (!take(r))
            return false;
        out = std::any_cast<T>(r);
        return true;
    }
    // What the running job (or the last one) reported.
    int progress() const;

private:
    struct shared;
    static int run(void *data);
    bool take(std::any &out);
    shared &state();

    starter start;
    fallback without_thread;
    // Made at the first post and never freed: the thread may still be busy
    // while the program exits, and must not find its data destroyed under it.
    shared *s = nullptr;
};
