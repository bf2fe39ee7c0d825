// The solver's memo keeps to its budget: the table on its own, and a search
// that runs long on a board nothing prunes, measured as the process sees it.
#include <gtest/gtest.h>

#include <random>

#include "game/moves.h"
#include "game/solver.h"
#include "game/solver_memo.h"
#include "memory_bound.h"

namespace {

struct key {
    uint64_t a, b;
};

std::vector<key> random_keys(size_t n, uint64_t seed)
{
    std::mt19937_64 rng(seed);
    std::vector<key> keys(n);
    for (key &k : keys)
        k = {rng(), rng()};
    return keys;
}

TEST(SolverMemo, KeepsEveryEntryWhileItFits)
{
    sv_memo memo(SV_MEMO_BYTES);
    std::vector<key> keys = random_keys(200000, 1);
    for (size_t i = 0; i < keys.size(); i++)
        memo.put(keys[i].a, keys[i].b, (int)(i % 256), 1);
    for (size_t i = 0; i < keys.size(); i++) {
        int v = -1;
        ASSERT_TRUE(memo.find(keys[i].a, keys[i].b, v)) << i;
        ASSERT_EQ(v, (int)(i % 256)) << i;
    }
    // A key that differs in either word only is another position.
    int v;
    EXPECT_FALSE(memo.find(keys[0].a, keys[0].b ^ (1ULL << 40), v));
    EXPECT_FALSE(memo.find(keys[0].a ^ (1ULL << 40), keys[0].b, v));
    EXPECT_LE(memo.bytes(), SV_MEMO_BYTES);
}

TEST(SolverMemo, FullItKeepsItsBudgetAndTheCostlyEntries)
{
    const size_t budget = 1 << 20;
    sv_memo memo(budget);
    std::vector<key> costly = random_keys(100, 2);
    for (const key &k : costly)
        memo.put(k.a, k.b, 1, 1000000);
    // Forty times what fits, each cheap to find again.
    for (const key &k : random_keys(40 * budget / 16, 3)) {
        memo.put(k.a, k.b, 0, 1);
        ASSERT_LE(memo.bytes(), budget);
    }
    for (const key &k : costly) {
        int v = -1;
        EXPECT_TRUE(memo.find(k.a, k.b, v));
        EXPECT_EQ(v, 1);
    }
    // Written again, a key's value is the new one.
    memo.put(costly[0].a, costly[0].b, 0, 2000000);
    int v = -1;
    EXPECT_TRUE(memo.find(costly[0].a, costly[0].b, v));
    EXPECT_EQ(v, 0);
}

// Every kind of cell on every square, teleport codes many times over: the
// solver cannot prune it and meets new positions all the time.
rl_board crowded_board()
{
    static const int codes[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 16, 17, 18, 19, 20, 21};
    int8_t g[100];
    for (int i = 0; i < 100; i++)
        g[i] = (int8_t)codes[i % 19];
    g[0] = RL_START;
    g[99] = RL_GOAL;
    rl_board b;
    EXPECT_TRUE(rl_init(b, g));
    return b;
}

TEST(SolverMemo, AHardSearchStaysWithinTheBudget)
{
    // Three million positions took 190 MiB when the table grew freely.
    const rl_board b = crowded_board();
    struct run_case {
        size_t budget;
        long most_mib;  // the table and a little besides
    } cases[] = {{SV_MEMO_BYTES, (long)(SV_MEMO_BYTES >> 20) + 8}, {4 << 20, 4 + 8}};
    for (const run_case &c : cases) {
        auto search_in_budget = [&] {
            int state = SV_WON;
            long grew = peak_growth_mib([&] { state = sv_position(b, 3000000, nullptr, c.budget).state; });
            return state == SV_UNKNOWN && grew <= c.most_mib;
        };
        EXPECT_EXIT(exit(search_in_budget() ? 0 : 1), testing::ExitedWithCode(0), "") << c.budget;
    }
}

}  // namespace
