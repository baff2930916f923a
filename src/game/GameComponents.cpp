/*
 * Registers nothing: the registry is left as it came in.
 */
#include "game/GameComponents.h"

namespace cf {

void registerGameComponents(ComponentRegistry& r) {
    (void)r;
}

}  // namespace cf
