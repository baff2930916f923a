#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace cf {

// One drawing call, as the renderer makes it.
struct DrawOp {
    enum class Kind : uint8_t {
        Fill,  // a rectangle of `colour` (its alpha included) in `blend`
        Copy,  // `texture` (part `src` when `hasSrc`) over `dst`, tinted by `colour`; turned when `turned`
        Blit,  // `surface` 1:1 onto the canvas at `at`, with alpha `colour.a`
    };
    Kind kind = Kind::Fill;
    bool hasSrc = false;
    bool turned = false;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    Color32 colour{};
    SDL_FRect dst{};
    SDL_Rect src{};
    SDL_FPoint centre{};
    double angle = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    SDL_Rect at{};
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
};

// Carries a call out on `renderer`; blits go straight onto `canvas` (its
// surface), clipped to `clip` when given, after what the renderer queued.
void runDrawOp(const DrawOp& op, SDL_Renderer* renderer, SDL_Surface* canvas, const SDL_Rect* clip);

// What one frame draws, in order: each graphic of each drawn object (and
// the focus ring) as an item, with the screen pixels its drawing may touch,
// a fingerprint of everything that decides those pixels, and the calls that
// make them. Two frames' lists tell which parts of the screen changed.
class DisplayList {
public:
    struct Item {
        uint64_t key = 0;          // the same graphic on every frame
        SDL_Rect bounds{};         // every pixel its calls may touch (may reach off screen)
        uint64_t fingerprint = 0;  // equal when the calls would draw the same pixels
        uint32_t firstOp = 0, opCount = 0;
        // True when a call of it copies a texture of the renderer. Cut by a
        // clip rectangle, such a copy (scaled or turned) may sample its
        // picture differently, so the item is drawn only whole; and no other
        // renderer can draw it.
        bool copiesTexture = false;

        // Draws the same pixels in the same place as `other`.
        bool drawsAs(const Item& other) const {
            return key == other.key && fingerprint == other.fingerprint && SDL_RectEquals(&bounds, &other.bounds);
        }
    };

    void clear(int screenWidth, int screenHeight, bool backdropCoversScreen);
    // Items are made between these two; one that adds no call is dropped.
    void beginItem(uint64_t key);
    // `content` names the pixels of the call's texture or surface (a path,
    // a text, a bake), which its pointer cannot: memory is reused.
    void add(const DrawOp& op, uint64_t content);
    void endItem();

    const std::vector<Item>& items() const { return items_; }
    const DrawOp& op(uint32_t i) const { return ops_[i]; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    // True when the first item is an opaque fill over the whole screen, so
    // no clear goes beneath the frame.
    bool backdropCoversScreen() const { return backdropCovers_; }
    // True when the two frames' items can be told apart one by one: the
    // same screen, under the same clear (or none).
    bool comparableWith(const DisplayList& other) const {
        return screenWidth_ == other.screenWidth_ && screenHeight_ == other.screenHeight_ &&
               backdropCovers_ == other.backdropCovers_;
    }

    // The pixels a call may touch: generous by a pixel or two where SDL
    // rounds, never short.
    static SDL_Rect boundsOf(const DrawOp& op);

private:
    std::vector<Item> items_;
    std::vector<DrawOp> ops_;
    bool open_ = false;
    int screenWidth_ = 0, screenHeight_ = 0;
    bool backdropCovers_ = false;
};

}  // namespace cf
