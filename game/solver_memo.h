// The solver's memo: what each finished position was worth, by its 128-bit
// hash. It doubles while it stays within a fixed budget; full, a new entry
// takes the place of the one among its candidates whose subtree cost least
// to search, so a hard position costs time, never more memory. A lost entry
// is only searched again: answers stay exact.
#pragma once
#include <cstddef>
#include <cstdint>

class sv_memo {
public:
    explicit sv_memo(size_t budget_bytes);
    ~sv_memo();
    sv_memo(const sv_memo &) = delete;
    sv_memo &operator=(const sv_memo &) = delete;

    bool find(uint64_t a, uint64_t b, int &value) const;
    // work: positions expanded to find value; the costlier entries are kept.
    void put(uint64_t a, uint64_t b, int value, uint64_t work);
    size_t bytes() const { return buckets_ * sizeof(bucket); }

private:
    enum { WAYS = 4 };
    struct slot {
        uint64_t a;  // the first hash word, never 0 (0 marks a free slot)
        uint64_t b;  // the second word's high 48 bits, the work's log (8 bits), the value (8)
    };
    struct bucket {
        slot s[WAYS];
    };
    bucket *table_ = nullptr;
    size_t buckets_ = 0, used_ = 0, max_buckets_ = 0;
    bool mapped_ = false;

    // Two buckets may hold a key, one chosen by each hash word, so a table
    // fills evenly before any entry has to go.
    size_t first_home(uint64_t a, size_t count) const { return (a >> 1) & (count - 1); }
    size_t second_home(uint64_t b, size_t count) const { return (b >> 16) & (count - 1); }
    slot *lookup(uint64_t a, uint64_t b) const;
    bool grow();
    bucket *resized(size_t count);
};
