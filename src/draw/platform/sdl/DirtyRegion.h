#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/sdl/DisplayList.h"

namespace cf {

// The parts of the screen whose pixels differ between two frames' display
// lists: the old and the new bounds of every item that changed, appeared,
// went or moved in the draw order. Kept as a few rectangles (near ones
// merged), or the whole screen when that is about as cheap, when too much
// changed, or when the frames cannot be compared.
class DirtyRegion {
public:
    // Between the list on screen and the next one; `before` null when the
    // screen holds no known picture.
    void compute(const DisplayList* before, const DisplayList& after);
    // The whole screen of `after`.
    void setFull(const DisplayList& after);

    bool full() const { return full_; }
    bool empty() const { return !full_ && rects_.empty(); }
    // Within the screen; empty when full (the whole screen then).
    const std::vector<SDL_Rect>& rects() const { return rects_; }
    // The whole screen when full.
    SDL_Rect screen() const { return screen_; }

    // Past this many rectangles they merge into one; past this share of the
    // screen's pixels the whole screen is drawn.
    static constexpr size_t kMaxRects = 16;
    static constexpr double kFullShare = 0.6;
    // Two rectangles merge when the one around both adds at most this many
    // pixels to what they cover.
    static constexpr int kMergeSlack = 48 * 48;

private:
    void add(SDL_Rect r);
    // Grows rectangles over the whole of every item that must be drawn
    // whole and that they cut.
    void holdWhole(const DisplayList& after);
    void checkShare();

    bool full_ = true;
    SDL_Rect screen_{};
    std::vector<SDL_Rect> rects_;
    // Scratch, kept to spare allocations.
    std::vector<bool> matched_;
    std::unordered_map<uint64_t, uint32_t> byKey_;
};

}  // namespace cf
