/*
 * Replaces the global operator new and delete so that allocations made by one thread between
 * alloc_count_begin and alloc_count_end are tallied as calls, bytes and calls of exactly
 * alloc_watch_size bytes. Every form of new passes through note, which counts only while this
 * thread's counting flag is set. Each begin zeroes the tallies.
 */
#include "bench_alloc.h"

#include <cstdlib>
#include <new>

std::size_t alloc_watch_size;

// Only the thread that asked counts: the sound library's mixer thread allocates
// on its own schedule and is no part of a frame.
static thread_local bool counting;
static thread_local alloc_counts counts;

void alloc_count_begin()
{
    counts = {0, 0, 0};
    counting = true;
}

alloc_counts alloc_count_end()
{
    counting = false;
    return counts;
}

static void note(std::size_t size)
{
    if (!counting)
        return;
    counts.calls++;
    counts.bytes += (long)size;
    // Only exact matches count: a 48-byte request with alloc_watch_size 40 is counted in calls and
    // bytes but not in sized.
    if (size == alloc_watch_size)
        counts.sized++;
}

static void *take(std::size_t size)
{
    note(size);
    // A zero-byte request asks malloc for one byte, so new of size 0 still gets a distinct block.
    void *p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    return p;
}

static void *take_aligned(std::size_t size, std::align_val_t align)
{
    note(size);
    std::size_t a = (std::size_t)align;
    if (a < sizeof(void *))
        a = sizeof(void *);
    // aligned_alloc wants a size that is a multiple of the alignment.
    std::size_t rounded = (size + a - 1) / a * a;
    void *p = std::aligned_alloc(a, rounded ? rounded : a);
    if (!p)
        throw std::bad_alloc();
    return p;
}

void *operator new(std::size_t size) { return take(size); }
void *operator new[](std::size_t size) { return take(size); }
// The nothrow forms count the same way but return null on failure instead of throwing.
void *operator new(std::size_t size, const std::nothrow_t &) noexcept
{
    note(size);
    return std::malloc(size ? size : 1);
}
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept
{
    note(size);
    return std::malloc(size ? size : 1);
}
void *operator new(std::size_t size, std::align_val_t a) { return take_aligned(size, a); }
void *operator new[](std::size_t size, std::align_val_t a) { return take_aligned(size, a); }

// Every form of new takes its memory from malloc or aligned_alloc, so every form of delete hands
// it to free.
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
