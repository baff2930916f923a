#pragma once
#include <SDL.h>

#include <optional>

namespace cf::test {

// The first pixel, row by row, where two surfaces of one size and 32 bits a
// pixel differ in the bits of `mask` (a window's surface may leave its alpha
// byte unused); none when they match.
inline std::optional<SDL_Point> firstDifference(SDL_Surface* a, SDL_Surface* b, Uint32 mask = 0xffffffffu) {
    for (int y = 0; y < a->h; ++y) {
        const auto* ra = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a->pixels) + y * a->pitch);
        const auto* rb = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b->pixels) + y * b->pitch);
        for (int x = 0; x < a->w; ++x)
            if (((ra[x] ^ rb[x]) & mask) != 0) return SDL_Point{x, y};
    }
    return std::nullopt;
}

// The pixel at (x, y) of a surface of 32 bits a pixel, as it is stored.
inline Uint32 storedPixel(SDL_Surface* s, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

}  // namespace cf::test
