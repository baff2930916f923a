#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace cf {

// A moment of the local calendar and clock, as the player's device shows it.
struct LocalDateTime {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to the month's last
    int hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

// "YYYY-MM-DDTHH:MM:SS", a day that exists and a time from 00:00:00 to
// 23:59:59; nothing for anything else.
std::optional<LocalDateTime> parseLocalDateTime(const std::string& text);
// The same moment written back in that form.
std::string formatLocalDateTime(const LocalDateTime& at);
// `at` moved on by whole seconds, across days, months and years.
LocalDateTime advanced(const LocalDateTime& at, std::int64_t seconds);

// The local date and time. One reading gives the whole moment, so a day and
// a month read together never straddle midnight.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual LocalDateTime now() const = 0;
};

// The machine's local time zone.
class SystemClock final : public LocalClock {
public:
    LocalDateTime now() const override;
};

// Starts at a given moment and runs on by the seconds it is told have passed
// (the game's unscaled time), so a run can begin just before midnight or at
// a month's end and play across it.
class StartedClock final : public LocalClock {
public:
    using Elapsed = std::function<double()>;  // seconds since the start
    StartedClock(LocalDateTime start, Elapsed elapsed) : start_(start), elapsed_(std::move(elapsed)) {}
    LocalDateTime now() const override;

private:
    LocalDateTime start_;
    Elapsed elapsed_;
};

// A moment that only changes when a test says so.
class FixedClock final : public LocalClock {
public:
    explicit FixedClock(LocalDateTime at = {}) : at_(at) {}
    LocalDateTime now() const override { return at_; }
    void set(LocalDateTime at) { at_ = at; }
    // Today's day and month, the time of day kept.
    void setDate(int day, int month) {
        at_.day = day;
        at_.month = month;
    }

private:
    LocalDateTime at_;
};

}  // namespace cf
