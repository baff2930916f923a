#pragma once
#include <string>

#include "platform/Platform.h"

namespace cf {

// The headless bundle: the virtual clock, the virtual audio device (clip
// lengths on the virtual clock), an application that records what the game
// asked of it, and settings kept in memory unless a data folder is given,
// so tests never touch the player's saved game. Never fails.
Platform makeHeadlessPlatform(Engine& engine, const PlatformOptions& options);

}  // namespace cf
