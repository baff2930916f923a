/*
 * Draws from generators built with fixed seeds and checks that sequences repeat, that draws stay
 * inside their range and that they spread evenly. Integer ranges leave out their upper end, while
 * float ranges and value() may reach both ends. Each test builds its own generators, so its draws
 * do not depend on which tests ran before it. Since the seeds are fixed, the statistical checks
 * give the same result on every run.
 */
#include "platform/services/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace cf {
namespace {

TEST(Random, SameSeedGivesTheSameSequence) {
    Random first(2024), second(2024), other(2025);
    std::vector<float> a, b, c;
    for (int i = 0; i < 200; ++i) {
        // Each element mixes an integer draw, a float draw and a plain value, so a difference in
        // any of them shows up in the comparison.
        a.push_back(static_cast<float>(first.range(0, 1000)) + first.range(0.f, 1.f) + first.value());
        b.push_back(static_cast<float>(second.range(0, 1000)) + second.range(0.f, 1.f) + second.value());
        c.push_back(static_cast<float>(other.range(0, 1000)) + other.range(0.f, 1.f) + other.value());
    }
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
}

// Pinned results: a change here changes every seeded replay, on every platform.
TEST(Random, SequenceForASeedIsPinned) {
    Random random(12345);
    std::vector<int> draws;
    for (int i = 0; i < 10; ++i) draws.push_back(random.range(0, 1000));
    EXPECT_EQ(draws, (std::vector<int>{483, 998, 256, 395, 344, 396, 809, 710, 214, 181}));
    // These two floats follow ten integer draws on the same generator, so they also pin how much
    // state an integer draw uses up.
    EXPECT_EQ(random.value(), 0.781844258f);
    EXPECT_EQ(random.range(-2.5f, 7.5f), 2.87196398f);
}

struct IntRange {
    int a;
    int b;
};

TEST(Random, IntegersStayInsideTheHalfOpenRange) {
    // INT_MIN to INT_MAX spans 4294967295 values, more than an int can hold, so a width computed
    // as b - a in int would overflow.
    const IntRange ranges[] = {
        {0, 1},
        {0, 4},
        {-3, 3},
        {5, 6},
        {0, 101},
        {-1000000, 1000000},
        {INT_MIN, INT_MAX},
        {INT_MIN, INT_MIN + 2},
        {INT_MAX - 2, INT_MAX},
    };
    Random random(7);
    for (const IntRange& r : ranges) {
        SCOPED_TRACE(std::to_string(r.a) + ".." + std::to_string(r.b));
        for (int i = 0; i < 20000; ++i) {
            const int draw = random.range(r.a, r.b);
            ASSERT_GE(draw, r.a);
            ASSERT_LT(draw, r.b);
        }
    }
}

TEST(Random, EveryValueOfASmallRangeComesUpEvenly) {
    const IntRange ranges[] = {{0, 2}, {0, 4}, {-3, 3}, {0, 15}, {0, 101}};
    Random random(99);
    for (const IntRange& r : ranges) {
        SCOPED_TRACE(std::to_string(r.a) + ".." + std::to_string(r.b));
        const int span = r.b - r.a;
        const int perValue = 2000;
        std::vector<int> counts(static_cast<std::size_t>(span), 0);
        // Subtracting r.a turns a draw into an index: for {-3, 3}, -3 counts in slot 0 and 2 in
        // slot 5.
        for (int i = 0; i < span * perValue; ++i) ++counts[static_cast<std::size_t>(random.range(r.a, r.b) - r.a)];
        for (int count : counts) {
            // Counts from 1601 to 2399 pass. The standard deviation is at most about 45, so an
            // even generator stays far inside.
            EXPECT_GT(count, perValue * 8 / 10);
            EXPECT_LT(count, perValue * 12 / 10);
        }
    }
}

TEST(Random, AnEmptyOrReversedIntegerRangeGivesItsStart) {
    Random random(1);
    EXPECT_EQ(random.range(5, 5), 5);
    EXPECT_EQ(random.range(7, 3), 7);
    EXPECT_EQ(random.range(INT_MAX, INT_MIN), INT_MAX);
}

struct FloatRange {
    float a;
    float b;
};

TEST(Random, RealsStayInsideTheClosedRange) {
    // Near 1e6 floats lie 0.0625 apart, so that range holds just three values and rounding could
    // easily step past its end.
    const FloatRange ranges[] = {{0.f, 1.f}, {-1.f, 1.f}, {2.5f, 3.5f}, {-1e-7f, 1e-7f}, {1e6f, 1e6f + 0.125f},
                                 {4.f, 4.f}, {3.f, -3.f}};
    Random random(3);
    for (const FloatRange& r : ranges) {
        SCOPED_TRACE(std::to_string(r.a) + ".." + std::to_string(r.b));
        const float low = std::min(r.a, r.b), high = std::max(r.a, r.b);
        for (int i = 0; i < 20000; ++i) {
            const float draw = random.range(r.a, r.b);
            ASSERT_GE(draw, low);
            ASSERT_LE(draw, high);
        }
    }
    EXPECT_EQ(random.range(4.f, 4.f), 4.f);
}

TEST(Random, ValueCoversTheUnitInterval) {
    Random random(11);
    double sum = 0;
    float lowest = 1, highest = 0;
    const int draws = 100000;
    for (int i = 0; i < draws; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.f);
        ASSERT_LE(v, 1.f);
        sum += v;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
    EXPECT_LT(lowest, 0.001f);
    EXPECT_GT(highest, 0.999f);
}

}  // namespace
}  // namespace cf
