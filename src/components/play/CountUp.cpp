#include "play/CountUp.h"

#include <cmath>

namespace cf::game {

namespace {
constexpr float kSteps = 75.f;
}

CountUp::CountUp(int target) : target_(target), increment_(float(target) / kSteps), text_("0") {}

bool CountUp::step() {
    if (value_ < float(target_)) {
        value_ += increment_;
        // nearbyint follows the default rounding mode, so a half goes to
        // the even neighbour.
        text_ = std::to_string(static_cast<long long>(std::nearbyint(value_)));
        return true;
    }
    text_ = std::to_string(target_);
    return false;
}

}  // namespace cf::game
