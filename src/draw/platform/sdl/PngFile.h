#pragma once
#include <SDL.h>

#include <string>

namespace cf {

// Writes a drawn frame as an opaque RGB PNG; false with a message.
bool writeFramePng(SDL_Surface* frame, const std::string& path, std::string& error);

}  // namespace cf
