/*
 * Draws from SeededRandom and checks that results stay in 0 to n - 1, that a range of zero or less
 * gives 0, and that equal seeds give equal sequences, with discard moving ahead by the given
 * number of draws.
 */
#include "station/random.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace brelvan {
namespace {

TEST(RandomTest, ValuesStayWithinRangeAndCoverIt) {
    SeededRandom random(7);
    for (const int n : {1, 2, 6, 1000}) {
        std::vector<int> seen(static_cast<std::size_t>(n), 0);
        // 200 draws per value are plenty to hit each of up to six values; for 1000 the cap stops
        // at 20000 draws instead of 200000.
        for (int i = 0; i < 200 * n && i < 20000; ++i) {
            const int value = random.random(n);
            ASSERT_GE(value, 0);
            ASSERT_LT(value, n);
            ++seen[static_cast<std::size_t>(value)];
        }
        if (n <= 6) {
            for (int v = 0; v < n; ++v)
                EXPECT_GT(seen[static_cast<std::size_t>(v)], 0) << v;
        }
    }
}

TEST(RandomTest, NoRangeGivesZero) {
    SeededRandom random;
    EXPECT_EQ(random.random(0), 0);
    EXPECT_EQ(random.random(-5), 0);
}

TEST(RandomTest, SameSeedSameSequenceAndDiscardSkipsDraws) {
    SeededRandom a(42), b(42), c(42);
    std::array<int, 20> first{};
    for (int& v : first)
        v = a.random(1 << 30);
    for (const int v : first)
        EXPECT_EQ(b.random(1 << 30), v);

    c.discard(5);
    for (std::size_t i = 5; i < first.size(); ++i)
        EXPECT_EQ(c.random(1 << 30), first[i]);

    SeededRandom d(42);
    d.discard(-3);  // nothing to throw away
    EXPECT_EQ(d.random(1 << 30), first[0]);
}

}  // namespace
}  // namespace brelvan
