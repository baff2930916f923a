#include "platform/services/LocalClock.h"

#include <ctime>

namespace cf {

namespace {

std::string formatNow(const char* format) {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[8];
    std::strftime(text, sizeof text, format, &local);
    return text;
}

} // namespace

std::string SystemClock::day() const {
    return formatNow("%d");
}

std::string SystemClock::month() const {
    return formatNow("%m");
}

} // namespace cf
