/*
 * Turns load progress into a percentage clamped to 0 to 100: 0.45 shows about 50.
 */
#include "shell/LoadingText.h"

#include "shell/ShortReal.h"

namespace cf::game {

std::string loadingText(float progress, const std::string& suffix) {
    float p = progress / 0.9f;
    if (!(p > 0)) p = 0;  // also a NaN
    if (p > 1) p = 1;
    return shortReal(p * 100.f) + suffix;
}

}  // namespace cf::game
