/*
 * Converts between numbers and the stored day and month texts, accepting only dates that exist in
 * some year. calendarFromStored parses both texts strictly, then has isCalendarDate check them
 * against lastDayOf.
 */
#include "rewards/Calendar.h"

#include <charconv>
#include <cstdio>

namespace cf::game {

namespace {

std::optional<int> wholeNumber(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, value);
    // The whole text must be consumed: "03" gives 3, but "3 " gives nothing.
    if (text.empty() || error != std::errc() || at != end) return std::nullopt;
    return value;
}

}  // namespace

int lastDayOf(int month) {
    static const int kLast[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month >= 1 && month <= 12 ? kLast[month - 1] : 0;
}

// A bad month has last day 0, so no day passes.
bool isCalendarDate(const Calendar& date) { return date.day >= 1 && date.day <= lastDayOf(date.month); }

std::optional<Calendar> calendarFromStored(const std::string& day, const std::string& month) {
    auto d = wholeNumber(day), m = wholeNumber(month);
    if (!d || !m) return std::nullopt;
    const Calendar date{*d, *m};
    if (!isCalendarDate(date)) return std::nullopt;
    return date;
}

std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

}  // namespace cf::game
