/*
 * Hands awake to keepOnce, with Flags as this class's own marker.
 */
#include "shell/dontDestry.h"

#include "shell/KeepOnce.h"

namespace cf::game {

void dontDestry::awake() { keepOnce<Flags>(*this); }

}  // namespace cf::game
