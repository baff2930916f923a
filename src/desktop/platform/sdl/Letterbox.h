#pragma once
#include <SDL.h>

namespace cf {

// The screen scaled to fit a window and centred between bars, as the window
// shows it when the game draws the picture itself (SDL's renderer does the
// same with a logical size). Maps window positions back onto the screen.
struct Letterbox {
    SDL_Rect area{0, 0, 0, 0};  // where the screen lies in the window
    int screenWidth = 0, screenHeight = 0;

    static Letterbox fit(int windowWidth, int windowHeight, int screenWidth, int screenHeight);
    bool scaled() const { return area.w != screenWidth || area.h != screenHeight; }

    // A window position to the screen's pixels (top left, y down, as SDL
    // reports them); outside the screen on the bars.
    void toScreen(Sint32& x, Sint32& y) const;
    // A position at 0..1 of the window to 0..1 of the screen.
    void toScreenNormal(float& x, float& y, int windowWidth, int windowHeight) const;
    // Rewrites a mouse or finger event given in window positions.
    void toScreen(SDL_Event& event, int windowWidth, int windowHeight) const;
};

}  // namespace cf
