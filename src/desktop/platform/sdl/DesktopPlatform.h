#pragma once
#include <optional>
#include <string>

#include "platform/Platform.h"

namespace cf {

// The desktop bundle: a window the size of the engine's screen, SDL input
// and frame pacing, SDL_mixer audio (silent when there is no sound device),
// the desktop's opener for web addresses, and the settings file in the data
// folder. Nothing, with a message in `error`, when no window can open.
std::optional<Platform> makeDesktopPlatform(Engine& engine, const PlatformOptions& options, std::string& error);

}  // namespace cf
