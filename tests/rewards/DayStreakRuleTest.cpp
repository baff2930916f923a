// The day streak's rule between the stored date and today: every month's
// end, both ends of February, the year's end, and the pairs that reset.
#include <gtest/gtest.h>

#include "rewards/DayStreak.h"

using namespace cf::game;

namespace {

constexpr auto Continues = DayStreakStep::Continues;
constexpr auto Missed = DayStreakStep::Missed;
constexpr auto Unchanged = DayStreakStep::Unchanged;

struct Row {
    Calendar stored, today;
    DayStreakStep expected;
};

const Row kRows[] = {
    // Within one month.
    {{14, 6}, {15, 6}, Continues},
    {{14, 6}, {16, 6}, Missed},
    {{14, 6}, {14, 6}, Unchanged},
    {{14, 6}, {3, 6}, Unchanged},  // a stored day later in the month
    {{30, 6}, {31, 6}, Continues},
    // From each month's last day to the 1st of the next.
    {{31, 1}, {1, 2}, Continues},
    {{28, 2}, {1, 3}, Continues},
    {{29, 2}, {1, 3}, Continues},
    {{31, 3}, {1, 4}, Continues},
    {{30, 4}, {1, 5}, Continues},
    {{31, 5}, {1, 6}, Continues},
    {{30, 6}, {1, 7}, Continues},
    {{31, 7}, {1, 8}, Continues},
    {{31, 8}, {1, 9}, Continues},
    {{30, 9}, {1, 10}, Continues},
    {{31, 10}, {1, 11}, Continues},
    {{30, 11}, {1, 12}, Continues},
    {{31, 12}, {1, 1}, Continues},
    // February's 28th in a leap year, then the 29th: within the month.
    {{28, 2}, {29, 2}, Continues},
    // Not the month's last day, or not the 1st, or not the next month.
    {{30, 1}, {1, 2}, Missed},
    {{27, 2}, {1, 3}, Missed},
    {{31, 1}, {2, 2}, Missed},
    {{29, 2}, {2, 3}, Missed},
    {{31, 12}, {2, 1}, Missed},
    {{30, 12}, {1, 1}, Missed},
    {{31, 1}, {1, 3}, Missed},  // a month skipped
    {{31, 12}, {1, 2}, Missed},
    {{30, 4}, {1, 4}, Unchanged},  // the same month, a year on: only the day counts
    // A long absence, or a date later in the year.
    {{10, 3}, {11, 5}, Missed},
    {{20, 11}, {21, 2}, Missed},
    {{1, 1}, {31, 12}, Missed},
};

std::string show(const Calendar& c) { return std::to_string(c.day) + "/" + std::to_string(c.month); }

}  // namespace

TEST(DayStreakRule, MonthAndYearEnds) {
    for (const Row& r : kRows)
        EXPECT_EQ(dayStreakStep(r.stored, r.today), r.expected)
            << "stored " << show(r.stored) << ", today " << show(r.today);
}

TEST(DayStreakRule, StoredTextsThatNameNoDayAreNoDate) {
    EXPECT_EQ(calendarFromStored("03", "12"), std::optional<Calendar>({3, 12}));
    EXPECT_EQ(calendarFromStored("29", "02"), std::optional<Calendar>({29, 2}));
    // clang-format off
    for (auto [day, month] : std::initializer_list<std::pair<const char*, const char*>>{
             {"", ""}, {"", "03"}, {"03", ""}, {"x3", "03"}, {"3 ", "03"}, {" 3", "03"}, {"+3", "03"},
             {"3.0", "03"}, {"4294967299", "03"}, {"03", "99999999999"}, {"0", "03"}, {"-1", "03"},
             {"03", "0"}, {"03", "13"}, {"30", "02"}, {"31", "04"}, {"32", "01"}})
        EXPECT_EQ(calendarFromStored(day, month), std::nullopt) << '"' << day << "\" \"" << month << '"';
    // clang-format on
    EXPECT_EQ(twoDigits(3), "03");
    EXPECT_EQ(twoDigits(12), "12");
}
