/*
 * Checks how local date-times are read, written and advanced, and the clocks that hand them out.
 * Most cases travel through text: parseLocalDateTime makes the start, the clock or advanced()
 * moves it, and formatLocalDateTime gives the string to compare. Passing time is a plain number
 * here, so no test sleeps.
 */
#include "platform/services/LocalClock.h"

#include <gtest/gtest.h>

namespace cf {
namespace {

TEST(SystemClock, GivesADayThatExistsAndATimeOfDay) {
    // The parser gives nullopt for dates and times that do not exist, so a successful round trip
    // also shows that the fields are in range.
    const LocalDateTime now = SystemClock().now();
    // A real moment survives writing and reading back.
    EXPECT_EQ(parseLocalDateTime(formatLocalDateTime(now)), std::optional<LocalDateTime>(now))
        << formatLocalDateTime(now);
}

struct Step {
    const char* from;
    std::int64_t seconds;
    const char* to;
};

TEST(LocalClock, AdvancingCrossesDaysMonthsLeapDaysAndYears) {
    // The seventh row adds three days and one hour, taking 30 April 10:00 to 3 May 11:00. The last
    // one steps backwards, so negative seconds must borrow across a month.
    const Step steps[] = {
        {"2027-01-31T23:59:50", 9, "2027-01-31T23:59:59"},
        {"2027-01-31T23:59:50", 10, "2027-02-01T00:00:00"},
        {"2027-02-28T23:59:59", 1, "2027-03-01T00:00:00"},
        {"2028-02-28T23:59:59", 1, "2028-02-29T00:00:00"},
        {"2028-02-29T12:00:00", 86400, "2028-03-01T12:00:00"},
        {"2027-12-31T23:59:59", 1, "2028-01-01T00:00:00"},
        {"2027-04-30T10:00:00", 3 * 86400 + 3600, "2027-05-03T11:00:00"},
        {"2027-03-01T00:00:00", -1, "2027-02-28T23:59:59"},
    };
    for (const Step& s : steps) {
        auto from = parseLocalDateTime(s.from);
        ASSERT_TRUE(from) << s.from;
        EXPECT_EQ(formatLocalDateTime(advanced(*from, s.seconds)), s.to) << s.from << " + " << s.seconds;
    }
}

TEST(LocalClock, AStartedClockRunsOnByWholeSecondsOfWhatItIsTold) {
    double elapsed = 0;
    // The clock asks this function for the elapsed seconds, so assigning to the variable moves
    // time.
    StartedClock clock(*parseLocalDateTime("2027-01-31T23:59:50"), [&elapsed] { return elapsed; });
    EXPECT_EQ(formatLocalDateTime(clock.now()), "2027-01-31T23:59:50");
    // Fractions are cut, not rounded: 9.99 counts as 9 seconds and stays in January.
    elapsed = 9.99;
    EXPECT_EQ(formatLocalDateTime(clock.now()), "2027-01-31T23:59:59");
    elapsed = 10.0;
    EXPECT_EQ(clock.now(), (LocalDateTime{2027, 2, 1, 0, 0, 0}));
}

TEST(LocalClock, ReadsOnlyWholeMomentsThatExist) {
    for (const char* bad :
         {"", "2027-01-31", "2027-1-31T10:00:00", "2027-01-31 10:00:00", "2027-02-29T10:00:00", "2027-04-31T10:00:00",
          "2027-00-10T10:00:00", "2027-01-00T10:00:00", "2027-01-31T24:00:00", "2027-01-31T23:60:00",
          "2027-01-31T23:59:60", "2027-01-31T23:59:50Z", "+027-01-31T23:59:50"})
        EXPECT_EQ(parseLocalDateTime(bad), std::nullopt) << bad;
    EXPECT_EQ(parseLocalDateTime("2028-02-29T00:00:00"), std::optional<LocalDateTime>({2028, 2, 29, 0, 0, 0}));
}

}  // namespace
}  // namespace cf
