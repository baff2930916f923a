/*
 * Prints a float through "%.7G"; at most 13 characters, so 32 are ample.
 */
#include "shell/ShortReal.h"

#include <cstdio>

namespace cf::game {

std::string shortReal(float value) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7G", double(value));
    return buf;
}

}  // namespace cf::game
