#pragma once
#include "platform/ComponentRegistry.h"

namespace cf::game {

// The boot path, the scene changes and the small visual components.
void registerShellComponents(ComponentRegistry& r);

}  // namespace cf::game
