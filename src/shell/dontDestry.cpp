/*
 * Hands the component to keepOnce on awake, with Flags as type argument.
 */
#include "shell/dontDestry.h"

#include "shell/KeepOnce.h"

namespace cf {

void dontDestry::awake() { keepOnce<Flags>(*this); }

}  // namespace cf
