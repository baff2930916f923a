#pragma once
#include "platform/ComponentRegistry.h"

namespace cf {

// Every component of the game itself, by the names content files use.
void registerGameComponents(ComponentRegistry& r);

}  // namespace cf
