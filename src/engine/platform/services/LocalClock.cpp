/*
 * Converts local date-times to and from text, moves them by seconds, and reads them from the
 * system or from a start moment plus elapsed time. The arithmetic goes through a plain count of
 * days with no time zone, so every day has 86400 seconds and StartedClock never shows a
 * daylight-saving jump.
 */
#include "platform/services/LocalClock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <regex>

namespace cf {

namespace {

constexpr std::int64_t kSecondsADay = 24 * 60 * 60;

std::chrono::year_month_day dateOf(const LocalDateTime& at) {
    return {std::chrono::year{at.year}, std::chrono::month{unsigned(at.month)}, std::chrono::day{unsigned(at.day)}};
}

}  // namespace

std::optional<LocalDateTime> parseLocalDateTime(const std::string& text) {
    static const std::regex form("^([0-9]{4})-([0-9]{2})-([0-9]{2})T([0-9]{2}):([0-9]{2}):([0-9]{2})$");
    std::smatch m;
    if (!std::regex_match(text, m, form)) return std::nullopt;
    LocalDateTime at{std::stoi(m[1]), std::stoi(m[2]), std::stoi(m[3]),
                     std::stoi(m[4]), std::stoi(m[5]), std::stoi(m[6])};
    // The pattern only fixes the number of digits, so "2023-02-30T10:00:00" gets this far and is
    // refused here.
    if (!dateOf(at).ok()) return std::nullopt;
    if (at.hour > 23 || at.minute > 59 || at.second > 59) return std::nullopt;
    return at;
}

std::string formatLocalDateTime(const LocalDateTime& at) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", at.year, at.month, at.day, at.hour, at.minute,
                  at.second);
    return text;
}

LocalDateTime advanced(const LocalDateTime& at, std::int64_t seconds) {
    using namespace std::chrono;
    const sys_days date{dateOf(at)};
    std::int64_t total = std::int64_t(date.time_since_epoch().count()) * kSecondsADay + at.hour * 3600 +
                         at.minute * 60 + at.second + seconds;
    std::int64_t wholeDays = total / kSecondsADay;
    std::int64_t rest = total % kSecondsADay;
    // Division truncates toward zero, so a moment before 1970 can leave a negative rest. A total
    // of -1 gives day 0 and rest -1, corrected to day -1 and 86399, which is 1969-12-31T23:59:59.
    if (rest < 0) {
        rest += kSecondsADay;
        --wholeDays;
    }
    const year_month_day ymd{sys_days{days{wholeDays}}};
    return {int(ymd.year()),  int(unsigned(ymd.month())), int(unsigned(ymd.day())),
            int(rest / 3600), int(rest / 60 % 60),        int(rest % 60)};
}

LocalDateTime SystemClock::now() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // std::tm counts years from 1900 and months from 0.
    return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
            // A leap second reads as the last of its minute.
            local.tm_sec > 59 ? 59 : local.tm_sec};
}

LocalDateTime StartedClock::now() const {
    const double passed = elapsed_ ? elapsed_() : 0.0;
    // Fractions are dropped, so 1.9 seconds adds 1; a negative reading or a missing function
    // leaves the clock at its start.
    return advanced(start_, passed > 0 ? std::int64_t(std::floor(passed)) : 0);
}

}  // namespace cf
