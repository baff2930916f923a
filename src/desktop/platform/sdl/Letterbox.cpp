/*
 * Finds the largest centred rectangle of the screen's shape that fits a window, then uses it to
 * carry pointer positions from the window back to the screen. Mouse events hold pixels and finger
 * events hold fractions of the window, so each kind takes its own conversion; while the rectangle
 * is empty, positions stay unchanged.
 */
#include "platform/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace cf {

Letterbox Letterbox::fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight) {
    Letterbox b;
    b.screenWidth = screenWidth;
    b.screenHeight = screenHeight;
    if (windowWidth <= 0 || windowHeight <= 0 || screenWidth <= 0 || screenHeight <= 0) return b;
    // The smaller ratio makes both sides fit: a 400x300 screen in a 1000x600 window gets min(2.5,
    // 2) = 2, so 800x600 at x 100, y 0.
    const double scale = std::min(double(windowWidth) / screenWidth, double(windowHeight) / screenHeight);
    b.area.w = std::max(1, int(std::lround(screenWidth * scale)));
    b.area.h = std::max(1, int(std::lround(screenHeight * scale)));
    b.area.x = (windowWidth - b.area.w) / 2;
    b.area.y = (windowHeight - b.area.h) / 2;
    return b;
}

void Letterbox::toScreen(Sint32& x, Sint32& y) const {
    if (area.w <= 0 || area.h <= 0) return;
    // Rounding down keeps the bars outside: in that window x 99 gives -0.5 and so -1, where a
    // plain cast would give column 0.
    x = Sint32(std::floor(double(x - area.x) * screenWidth / area.w));
    y = Sint32(std::floor(double(y - area.y) * screenHeight / area.h));
}

void Letterbox::toScreenNormal(float& x, float& y, int windowWidth, int windowHeight) const {
    if (area.w <= 0 || area.h <= 0) return;
    x = float((double(x) * windowWidth - area.x) / area.w);
    y = float((double(y) * windowHeight - area.y) / area.h);
}

void Letterbox::toScreen(SDL_Event& e, int windowWidth, int windowHeight) const {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: toScreen(e.button.x, e.button.y); break;
        case SDL_MOUSEMOTION: toScreen(e.motion.x, e.motion.y); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERUP:
        case SDL_FINGERMOTION: toScreenNormal(e.tfinger.x, e.tfinger.y, windowWidth, windowHeight); break;
        default: break;
    }
}

}  // namespace cf
