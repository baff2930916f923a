#include "platform/services/LocalClock.h"

#include <gtest/gtest.h>

#include <cctype>

namespace cf {
namespace {

bool isTwoDigits(const std::string& text) {
    return text.size() == 2 && std::isdigit(static_cast<unsigned char>(text[0])) &&
           std::isdigit(static_cast<unsigned char>(text[1]));
}

TEST(SystemClock, GivesTwoDigitDayAndMonth) {
    SystemClock clock;
    const std::string day = clock.day(), month = clock.month();
    ASSERT_TRUE(isTwoDigits(day)) << day;
    ASSERT_TRUE(isTwoDigits(month)) << month;
    EXPECT_GE(std::stoi(day), 1);
    EXPECT_LE(std::stoi(day), 31);
    EXPECT_GE(std::stoi(month), 1);
    EXPECT_LE(std::stoi(month), 12);
}

} // namespace
} // namespace cf
