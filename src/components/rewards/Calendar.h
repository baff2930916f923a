#pragma once
#include <optional>
#include <string>

#include "platform/Binder.h"

namespace cf::game {

// A day of the year with no year: the day streak stores only these two.
struct Calendar {
    int day = 0;    // of the month
    int month = 0;  // 1 to 12

    void fields(Binder& b) {
        b.field("day", day);
        b.field("month", month);
    }
    bool operator==(const Calendar&) const = default;
};

// The month's last day; 29 for February, as no year says whether it leaps.
int lastDayOf(int month);
// A month from 1 to 12 and a day that month can have.
bool isCalendarDate(const Calendar& date);
// The stored texts ("03", "12") as a date; nothing when either is not a
// whole number within 32 bits or they name no day of the year.
std::optional<Calendar> calendarFromStored(const std::string& day, const std::string& month);
// Two digits with a leading zero, as the store keeps day and month.
std::string twoDigits(int value);

}  // namespace cf::game
