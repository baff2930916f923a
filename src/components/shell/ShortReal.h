#pragma once
#include <string>

namespace cf::game {

// A single-precision number in the short form the players see on labels:
// up to seven significant digits, no trailing zeros, no cut to a whole
// number ("50", "55.55556", "1.5E-05").
std::string shortReal(float value);

}  // namespace cf::game
