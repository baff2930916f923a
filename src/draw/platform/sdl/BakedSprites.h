#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/Math.h"
#include "platform/sdl/SdlHandles.h"

namespace cf {

class QuadPlacement;

// Sprites already scaled, turned and tinted as they appear on screen. SDL's
// software renderer blends a plain 1:1 copy several times faster than one it
// must scale or tint, and turns a copy slower still, so on a software target
// each sprite is baked once per placement and tint and then copied as it is.
// Bakes not used for a while are dropped, as an animated size or angle makes
// new ones.
class BakedSprites {
public:
    // With a null renderer the bakes are kept as surfaces only, for blitting
    // straight onto a canvas surface.
    explicit BakedSprites(SDL_Renderer* renderer) : renderer_(renderer) {}

    struct Placed {
        // Null when nothing is to be drawn; only the one for the target is made.
        SDL_Surface* surface = nullptr;  // without a renderer
        SDL_Texture* texture = nullptr;  // with one
        SDL_Rect dst{};                  // where to copy it 1:1
        uint64_t identity = 0;           // equal for two bakes of the same pixels
    };
    // The part `src` of `pixels` (ARGB8888, named `name`) over the box
    // [x, x+w] x [y, y+h] of the rectangle `at`, multiplied by `tint` (its
    // alpha is left to the copy).
    Placed get(const std::string& name, SDL_Surface* pixels, const SDL_Rect& src, const QuadPlacement& at, float x,
               float y, float w, float h, int screenHeight, Color32 tint);
    // Ends a frame on a screen of `screenPixels`: bakes unused for a while go,
    // and the oldest ones past the budget.
    void endFrame(size_t screenPixels);

    static constexpr long kKeepFrames = 120;
    // At most this many screenfuls of baked pixels are kept from one frame to
    // the next: room for a screen's sprites laid over each other, which a
    // grown window makes larger too.
    static constexpr size_t kKeepScreens = 3;
    size_t size() const { return baked_.size(); }
    size_t bytes() const { return bytes_; }

private:
    struct Bake {
        SurfacePtr surface;
        TexturePtr texture;
        long lastUsed = 0;
        size_t bytes = 0;
    };

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, Bake> baked_;  // by identity
    long frame_ = 0;
    size_t bytes_ = 0;
};

}  // namespace cf
