#pragma once
#include "rewards/Calendar.h"

namespace cf::game {

// What a day of play does to the streak, from the date of the last check.
enum class DayStreakStep {
    Unchanged,  // the same day, or one the store already passed
    Continues,  // the day after: the streak rises and a reward is due
    Missed,     // at least one day was missed: the streak starts again
};

// Within one month: the next day continues, a later one was a miss, the
// same or an earlier one changes nothing. Across months the streak goes on
// only from the last day of a month (28 or 29 for February, as no year is
// kept) to the 1st of the next (December to January); any other pair, a
// long absence or a date later in the year, starts it again.
DayStreakStep dayStreakStep(const Calendar& stored, const Calendar& today);

}  // namespace cf::game
