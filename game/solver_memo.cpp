#include "game/solver_memo.h"

#ifdef __linux__
#include <sys/mman.h>
#endif

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <new>

namespace {

const uint64_t CHECK_MASK = ~0xffffULL;
const size_t FIRST_BUCKETS = 1024;  // 64 KiB: small searches stay small

int log2_of(uint64_t n)
{
    int l = 0;
    while (n > 1) {
        n >>= 1;
        l++;
    }
    return l;
}

int work_of(uint64_t packed) { return (int)(packed >> 8 & 255); }

}  // namespace

sv_memo::sv_memo(size_t budget_bytes)
{
    max_buckets_ = 1;
    while (2 * max_buckets_ * sizeof(bucket) <= budget_bytes)
        max_buckets_ *= 2;
    buckets_ = FIRST_BUCKETS < max_buckets_ ? FIRST_BUCKETS : max_buckets_;
    table_ = (bucket *)calloc(buckets_, sizeof(bucket));
    if (!table_)
        throw std::bad_alloc();
}

sv_memo::~sv_memo()
{
#ifdef __linux__
    if (mapped_) {
        munmap(table_, bytes());
        return;
    }
#endif
    free(table_);
}

// Past its first size the table lives in pages of its own, given back whole
// when the search ends: freed into the heap, it stayed resident and the next
// search's table came on top of it.
sv_memo::bucket *sv_memo::resized(size_t count)
{
#ifdef __linux__
    size_t old = bytes(), want = count * sizeof(bucket);
    void *p;
    if (mapped_) {
        p = mremap(table_, old, want, MREMAP_MAYMOVE);
    } else {
        p = mmap(nullptr, want, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p != MAP_FAILED) {
            memcpy(p, table_, old);
            free(table_);
            mapped_ = true;
        }
    }
    return p == MAP_FAILED ? nullptr : (bucket *)p;
#else
    return (bucket *)realloc(table_, count * sizeof(bucket));
#endif
}

sv_memo::slot *sv_memo::lookup(uint64_t a, uint64_t b) const
{
    for (size_t home : {first_home(a, buckets_), second_home(b, buckets_)})
        for (slot &s : table_[home].s)
            if (s.a == a && ((s.b ^ b) & CHECK_MASK) == 0)
                return &s;
    return nullptr;
}

bool sv_memo::find(uint64_t a, uint64_t b, int &value) const
{
    const slot *s = lookup(a | 1, b);
    if (s)
        value = (int)(s->b & 255);
    return s != nullptr;
}

void sv_memo::put(uint64_t a, uint64_t b, int value, uint64_t work)
{
    a |= 1;
    uint64_t packed = (b & CHECK_MASK) | (uint64_t)log2_of(work + 1) << 8 | (uint64_t)(value & 255);
    if (slot *s = lookup(a, b)) {
        s->b = packed;
        return;
    }
    // Half full is when the old table doubled; a full pair of buckets before
    // that grows it too, and only at the budget does an entry give way.
    if (2 * (used_ + 1) > buckets_ * WAYS && buckets_ < max_buckets_)
        grow();
    for (;;) {
        slot *cheapest = nullptr;
        for (size_t home : {first_home(a, buckets_), second_home(b, buckets_)})
            for (slot &s : table_[home].s) {
                if (s.a == 0) {
                    s.a = a;
                    s.b = packed;
                    used_++;
                    return;
                }
                if (!cheapest || work_of(s.b) < work_of(cheapest->b))
                    cheapest = &s;
            }
        if (buckets_ < max_buckets_ && grow())
            continue;
        cheapest->a = a;
        cheapest->b = packed;
        return;
    }
}

// Doubles in place: an entry of bucket i stays there or moves to i + the old
// count, by the one more bit of the hash that placed it, so no bucket
// overflows and the old table is never held beside the new one.
bool sv_memo::grow()
{
    size_t old = buckets_;
    bucket *t = resized(2 * old);
    if (!t) {
        max_buckets_ = old;  // no more memory: replace from now on
        return false;
    }
    table_ = t;
    buckets_ = 2 * old;
    memset(table_ + old, 0, old * sizeof(bucket));
    for (size_t i = 0; i < old; i++) {
        bucket &from = table_[i], &to = table_[i + old];
        int stay = 0, moved = 0;
        for (const slot &s : from.s) {
            if (s.a == 0)
                continue;
            size_t home = first_home(s.a, old) == i ? first_home(s.a, buckets_) : second_home(s.b, buckets_);
            if (home == i)
                from.s[stay++] = s;
            else
                to.s[moved++] = s;
        }
        for (; stay < WAYS; stay++)
            from.s[stay] = slot{0, 0};
    }
    return true;
}
