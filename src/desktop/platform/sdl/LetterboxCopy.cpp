#include "platform/sdl/LetterboxCopy.h"

#include <algorithm>
#include <cmath>

namespace cf {

namespace {

// The picture's pixel under the centre of the area's pixel `i` of `n`, of `size` in all.
int sourceOf(int i, int n, int size) { return std::min(size - 1, int((2 * long(i) + 1) * size / (2 * long(n)))); }

Uint8* rowOf(SDL_Surface* s, int y) { return static_cast<Uint8*>(s->pixels) + long(y) * s->pitch; }

}  // namespace

SDL_Rect LetterboxCopy::copy(SDL_Surface* picture, const SDL_Rect& part, SDL_Surface* window, const Letterbox& box) {
    const SDL_Rect& a = box.area;
    SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
    if (!box.scaled()) {
        SDL_Rect src = part, dst{a.x + part.x, a.y + part.y, part.w, part.h};
        SDL_BlitSurface(picture, &src, window, &dst);  // leaves `dst` clipped to the window
        return dst;
    }
    const int sw = picture->w, sh = picture->h;
    if (sw <= 0 || sh <= 0 || a.w <= 0 || a.h <= 0) return {};
    // The window's pixels whose centres lie over `part`, and one more on each
    // side for the rounding, within the area and the window.
    auto from = [](int v, int n, int size) { return int(std::floor(double(v) * n / size)) - 1; };
    auto to = [](int v, int n, int size) { return int(std::ceil(double(v) * n / size)) + 1; };
    const int x0 = std::max({a.x + from(part.x, a.w, sw), a.x, 0});
    const int x1 = std::min({a.x + to(part.x + part.w, a.w, sw), a.x + a.w, window->w});
    const int y0 = std::max({a.y + from(part.y, a.h, sh), a.y, 0});
    const int y1 = std::min({a.y + to(part.y + part.h, a.h, sh), a.y + a.h, window->h});
    if (x1 <= x0 || y1 <= y0) return {};
    const int w = x1 - x0;
    column_.resize(size_t(w));
    for (int x = x0; x < x1; ++x) column_[size_t(x - x0)] = sourceOf(x - a.x, a.w, sw);
    // The canvas is ARGB8888; a window of the same layout (its alpha unused)
    // takes the pixels as they are, any other through a row converted.
    const Uint32 format = window->format->format;
    const bool same = format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888;
    if (!same) converted_.resize(size_t(w));
    if (SDL_MUSTLOCK(window) && SDL_LockSurface(window) != 0) return {};
    for (int y = y0; y < y1; ++y) {
        const auto* src = reinterpret_cast<const Uint32*>(rowOf(picture, sourceOf(y - a.y, a.h, sh)));
        Uint8* out = rowOf(window, y) + long(x0) * window->format->BytesPerPixel;
        Uint32* dst = same ? reinterpret_cast<Uint32*>(out) : converted_.data();
        for (size_t i = 0; i < size_t(w); ++i) dst[i] = src[column_[i]];
        if (!same) SDL_ConvertPixels(w, 1, SDL_PIXELFORMAT_ARGB8888, dst, w * 4, format, out, window->pitch);
    }
    if (SDL_MUSTLOCK(window)) SDL_UnlockSurface(window);
    return {x0, y0, w, y1 - y0};
}

}  // namespace cf
