/*
 * Saves redrawing the bottom of a frame by keeping it as a picture. prepare() reuses the picture
 * while its items still match the frame; otherwise it counts for how long the same number of
 * leading items has stood still, and has build() draw them once that is long enough. copyTo() then
 * supplies the pixels under the remaining items.
 */
#include "platform/sdl/StillLayers.h"

namespace cf {

bool StillLayers::holds(const DisplayList& now) const {
    // clears_ is the opposite of backdropCoversScreen() at build time, so equal values mean that
    // the need for a clear has changed.
    if (items_.empty() || now.items().size() < items_.size() || clears_ == now.backdropCoversScreen() ||
        now.screenWidth() != width_ || now.screenHeight() != height_)
        return false;
    for (size_t i = 0; i < items_.size(); ++i)
        if (!items_[i].drawsAs(now.items()[i])) return false;
    return true;
}

size_t StillLayers::prepare(const DisplayList* before, const DisplayList& now) {
    if (holds(now)) return items_.size();
    items_.clear();
    size_t still = 0;
    if (before && before->comparableWith(now)) {
        // Only fills and 1:1 copies can be drawn away from the canvas's own
        // renderer (its textures are its own).
        const auto &was = before->items(), &is = now.items();
        while (still < was.size() && still < is.size() && was[still].drawsAs(is[still]) && !is[still].copiesTexture)
            ++still;
    }
    // A new count starts at 0 and each repeat adds one: three items still from the first frame
    // reach 10 on the eleventh.
    settled_ = still > 0 && still == lastStill_ ? settled_ + 1 : 0;
    lastStill_ = still;
    if (settled_ < kSettleFrames) return 0;
    build(now, still);
    return items_.size();
}

void StillLayers::build(const DisplayList& now, size_t depth) {
    if (!picture_) {
        picture_.reset(SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888));
        if (picture_) renderer_.reset(SDL_CreateSoftwareRenderer(picture_.get()));
        if (!renderer_) {
            // With no picture items_ stays empty, so prepare() returns 0.
            picture_.reset();
            return;
        }
    }
    // As a whole frame draws them: the clear, then each item.
    clears_ = !now.backdropCoversScreen();
    if (clears_) {
        SDL_SetRenderDrawColor(renderer_.get(), background_.r, background_.g, background_.b, 255);
        SDL_RenderClear(renderer_.get());
    }
    for (size_t i = 0; i < depth; ++i) {
        const auto& item = now.items()[i];
        for (uint32_t k = item.firstOp; k < item.firstOp + item.opCount; ++k)
            runDrawOp(now.op(k), renderer_.get(), picture_.get(), nullptr);
    }
    SDL_RenderFlush(renderer_.get());
    items_.assign(now.items().begin(), now.items().begin() + long(depth));
}

void StillLayers::copyTo(SDL_Surface* canvas, const SDL_Rect* r) const {
    if (!picture_) return;
    SDL_SetClipRect(canvas, nullptr);
    // Without blending the copy replaces what the canvas held, alpha included.
    SDL_SetSurfaceBlendMode(picture_.get(), SDL_BLENDMODE_NONE);
    SDL_Rect from = r ? *r : SDL_Rect{0, 0, width_, height_}, to = from;
    SDL_BlitSurface(picture_.get(), &from, canvas, &to);
}

}  // namespace cf
