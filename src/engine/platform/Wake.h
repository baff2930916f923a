#pragma once
#include <algorithm>
#include <limits>

namespace cf {

// When the game next needs a frame of its own accord, if no input or window
// event comes first: at once, at a moment of unscaled time (the clock of
// Time::unscaledTime), or never. The desktop window sleeps until then while
// the picture stands still; input always wakes it.
struct Wake {
    double at = 0;  // unscaled seconds; 0 or less: at once; infinity: never

    static constexpr Wake now() { return {0}; }
    static constexpr Wake never() { return {std::numeric_limits<double>::infinity()}; }
    static constexpr Wake atUnscaled(double t) { return {t}; }

    bool isNever() const { return at == std::numeric_limits<double>::infinity(); }
    // Due at once on a clock that stands at `unscaledNow`.
    bool isDue(double unscaledNow) const { return at <= unscaledNow; }
    // The earlier of the two.
    Wake orEarlier(Wake other) const { return {std::min(at, other.at)}; }
    bool operator==(const Wake&) const = default;
};

}  // namespace cf
