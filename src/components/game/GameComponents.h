#pragma once
#include "platform/ComponentRegistry.h"

namespace cf::game {

// Every component of the game itself, by the names content files use.
void registerGameComponents(ComponentRegistry& r);

}  // namespace cf::game
