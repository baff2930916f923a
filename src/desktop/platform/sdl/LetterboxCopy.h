#pragma once
#include <SDL.h>

#include "platform/sdl/Letterbox.h"

namespace cf {

// Copies `part` of the screen's picture into its place in the window's
// surface: 1:1 where the letterbox is the screen's size, else scaled to the
// nearest pixel, each window pixel taking the picture's pixel under its
// centre, so that a part copied alone gives the very pixels a whole copy
// gives there. Returns the window's rectangle written.
SDL_Rect copyIntoLetterbox(SDL_Surface* picture, const SDL_Rect& part, SDL_Surface* window, const Letterbox& box);

}  // namespace cf
