/*
 * Classifies the step between two yearless dates, by day number within a month and by month ends
 * otherwise.
 */
#include "rewards/DayStreak.h"

namespace cf::game {

DayStreakStep dayStreakStep(const Calendar& stored, const Calendar& today) {
    if (stored.month == today.month) {
        if (today.day == stored.day + 1) return DayStreakStep::Continues;
        if (today.day > stored.day + 1) return DayStreakStep::Missed;
        return DayStreakStep::Unchanged;
    }
    const bool lastOfMonth =
        isCalendarDate(stored) && (stored.day == lastDayOf(stored.month) || (stored.month == 2 && stored.day == 28));
    // The remainder wraps the year: 12 % 12 + 1 is 1, while 4 gives 5.
    const bool firstOfNext = today.day == 1 && today.month == stored.month % 12 + 1;
    return lastOfMonth && firstOfNext ? DayStreakStep::Continues : DayStreakStep::Missed;
}

}  // namespace cf::game
