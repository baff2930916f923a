#pragma once
#include <SDL.h>

#include <cstddef>
#include <vector>

#include "platform/sdl/DisplayList.h"
#include "platform/sdl/SdlHandles.h"

namespace cf {

// A picture of the first items of the frame (the backdrop, the panels under
// the play) once they have stood still for a while, drawn whole on a
// surface of the canvas's own. A part of the canvas drawn again starts as a
// copy of it and draws only the items above, instead of clearing and
// drawing those layers once more.
class StillLayers {
public:
    // For a canvas of this size (ARGB8888) that frames clear to `background`
    // where no backdrop covers the screen.
    StillLayers(int width, int height, Color32 background) : width_(width), height_(height), background_(background) {}

    // How many leading items of `now` the picture holds (0: none), made
    // anew when the ones that stood still since `before` have stood so for
    // kSettleFrames frames. `before` is null when there was no frame before.
    size_t prepare(const DisplayList* before, const DisplayList& now);
    // Copies its part `r` (the whole of it when null) onto `canvas`.
    void copyTo(SDL_Surface* canvas, const SDL_Rect* r) const;

    static constexpr int kSettleFrames = 10;

private:
    bool holds(const DisplayList& now) const;
    void build(const DisplayList& now, size_t depth);

    int width_, height_;
    Color32 background_;
    SurfacePtr picture_;
    RendererPtr renderer_;
    std::vector<DisplayList::Item> items_;  // what the picture holds
    bool clears_ = false;                   // under a clear of the background
    size_t lastStill_ = 0;
    int settled_ = 0;
};

}  // namespace cf
