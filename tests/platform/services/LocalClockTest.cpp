#include "platform/services/LocalClock.h"

#include <gtest/gtest.h>

#include <regex>

namespace cf {
namespace {

TEST(SystemClock, GivesTwoDigitDayAndMonth) {
    SystemClock clock;
    const std::string day = clock.day(), month = clock.month();
    ASSERT_TRUE(std::regex_match(day, std::regex(R"(\d\d)"))) << day;
    ASSERT_TRUE(std::regex_match(month, std::regex(R"(\d\d)"))) << month;
    EXPECT_GE(std::stoi(day), 1);
    EXPECT_LE(std::stoi(day), 31);
    EXPECT_GE(std::stoi(month), 1);
    EXPECT_LE(std::stoi(month), 12);
}

} // namespace
} // namespace cf
