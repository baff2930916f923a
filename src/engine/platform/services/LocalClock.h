#pragma once

#include <string>
#include <utility>

namespace cf {

// Today's local date as two-digit texts ("05"), for the daily streak.
class LocalClock {
public:
    virtual ~LocalClock() = default;
    virtual std::string day() const = 0;
    virtual std::string month() const = 0;
};

// The machine's local time zone.
class SystemClock final : public LocalClock {
public:
    std::string day() const override;
    std::string month() const override;
};

// A date that only changes when a test says so.
class FixedClock final : public LocalClock {
public:
    explicit FixedClock(std::string day = "01", std::string month = "01")
        : day_(std::move(day)), month_(std::move(month)) {}

    std::string day() const override { return day_; }
    std::string month() const override { return month_; }
    void setDay(std::string day) { day_ = std::move(day); }
    void setMonth(std::string month) { month_ = std::move(month); }

private:
    std::string day_;
    std::string month_;
};

} // namespace cf
