#include "game/edit_check.h"

#include <algorithm>
#include <array>

#include "core/worker.h"
#include "platform/host.h"

namespace {

// Enough for a crowded hand-made board; beyond it the badge says so.
const uint64_t WORKER_NODES = 20000000;
// Without a worker thread (the page) the check runs inside a frame: keep it short.
const uint64_t INLINE_NODES = 400000;

// Without a thread, one frame shows "Checking..." before the page's short search.
worker checks(host_start_thread, worker::IN_NEXT_POLL);

}  // namespace

void ec_post(const int8_t grid[EB_CELLS])
{
    std::array<int8_t, EB_CELLS> copy;
    std::copy(grid, grid + EB_CELLS, copy.begin());
    checks.post([copy](const worker_job &w) {
        return eb_check(copy.data(), w.in_frame ? INLINE_NODES : WORKER_NODES, w.stop);
    });
}

eb_badge ec_poll()
{
    eb_badge b;
    return checks.result(b) ? b : eb_badge();
}
