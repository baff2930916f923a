#pragma once
#include <SDL.h>

#include <vector>

#include "platform/sdl/Letterbox.h"

namespace cf {

// Copies `part` of the screen's picture into its place in the window's
// surface: 1:1 where the letterbox is the screen's size, else scaled to the
// nearest pixel, each window pixel taking the picture's pixel under its
// centre, so that a part copied alone gives the very pixels a whole copy
// gives there. Returns the window's rectangle written.
class LetterboxCopy {
public:
    SDL_Rect copy(SDL_Surface* picture, const SDL_Rect& part, SDL_Surface* window, const Letterbox& box);

private:
    // Scratch, kept from one copy to the next to spare allocations a frame.
    std::vector<int> column_;        // the picture's column under each window column
    std::vector<Uint32> converted_;  // a row, for a window of another pixel layout
};

}  // namespace cf
