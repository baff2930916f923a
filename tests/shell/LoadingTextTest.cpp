// What the loading screen shows for the progress of the background load.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>

#include "shell/LoadingText.h"
#include "shell/ShortReal.h"

using namespace cf;
using namespace cf::game;

namespace {
struct ProgressCase {
    float progress;
    const char* shown;
};

// "0.1 shows 11.11111%": the case's own words, the same in every build.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.progress << " shows " << c.shown; }

class LoadingTextFor : public testing::TestWithParam<ProgressCase> {};
}  // namespace

TEST_P(LoadingTextFor, Progress) { EXPECT_EQ(loadingText(GetParam().progress, "%"), GetParam().shown); }

INSTANTIATE_TEST_SUITE_P(Table, LoadingTextFor,
                         testing::Values(
                             // Nothing read yet.
                             ProgressCase{0.f, "0%"},
                             // Not cut to a whole number: the digits of a real.
                             ProgressCase{0.1f, "11.11111%"}, ProgressCase{0.001f, "0.1111111%"},
                             // Worked out in single precision (double gives 33.33333).
                             ProgressCase{0.3f, "33.33334%"}, ProgressCase{0.45f, "50%"},
                             ProgressCase{0.5f, "55.55556%"}, ProgressCase{0.85f, "94.44445%"},
                             // The engine reports 0.9 when the files are read; more is held at 100.
                             ProgressCase{0.9f, "100%"}, ProgressCase{1.f, "100%"},
                             // A bad report never shows a negative or "nan" percentage.
                             ProgressCase{-0.2f, "0%"}, ProgressCase{std::numeric_limits<float>::quiet_NaN(), "0%"}));

TEST(LoadingText, TheSuffixFollowsTheNumber) { EXPECT_EQ(loadingText(0.45f, " per cent"), "50 per cent"); }

TEST(ShortReal, KeepsSevenSignificantDigitsWithoutTrailingZeros) {
    EXPECT_EQ(shortReal(100.f), "100");
    EXPECT_EQ(shortReal(2.5f), "2.5");
    EXPECT_EQ(shortReal(1234567.f), "1234567");
    EXPECT_EQ(shortReal(12345678.f), "1.234568E+07");
    EXPECT_EQ(shortReal(0.000015f), "1.5E-05");
}
