// The climb of the final score: single precision, halves to even, and the
// target itself at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "play/CountUp.h"

using namespace cf;
using namespace cf::game;

namespace {
std::vector<std::string> climb(int target) {
    CountUp count(target);
    std::vector<std::string> shown;
    while (count.step()) shown.push_back(count.text());
    shown.push_back(count.text());  // the final text, once the climb is over
    return shown;
}
}  // namespace

struct ClimbCase {
    int target;
    size_t steps;  // texts shown before the final one
};

void PrintTo(const ClimbCase& c, std::ostream* os) { *os << "to " << c.target << " in " << c.steps << " steps"; }

class CountUpSteps : public testing::TestWithParam<ClimbCase> {};

TEST_P(CountUpSteps, TakesItsStepsInSinglePrecisionAndEndsOnTheTarget) {
    const ClimbCase c = GetParam();
    const std::vector<std::string> shown = climb(c.target);
    ASSERT_EQ(shown.size(), c.steps + 1);
    EXPECT_EQ(shown.back(), std::to_string(c.target));
}

// 100 reaches its target after 75 single-precision steps; in double
// precision the sum falls short and a 76th step would come.
INSTANTIATE_TEST_SUITE_P(Targets, CountUpSteps,
                         testing::Values(ClimbCase{11, 76}, ClimbCase{21, 75}, ClimbCase{100, 75}));

TEST(CountUp, ElevenClimbsByElevenSeventyFifthsRoundedToTheNearest) {
    const std::vector<std::string> shown = climb(11);
    // n * 11 / 75 is never a half, so the exact rounding is the oracle.
    for (int n = 1; n <= 75; ++n) EXPECT_EQ(shown[size_t(n - 1)], std::to_string((22 * n + 75) / 150)) << "step " << n;
}

TEST(CountUp, AValueThatLandsOnAHalfGoesToTheEvenNeighbour) {
    // The 74th step towards 9937 is exactly 9804.5 in single precision.
    const std::vector<std::string> shown = climb(9937);
    EXPECT_EQ(shown[73], "9804");
}
