#pragma once
#include <SDL.h>

#include <map>
#include <optional>
#include <string>

#include "platform/Engine.h"

namespace cf {

// The game's name for the key at a position (platform/KeyNames.h): "q",
// "escape", "space", "return", "f1", "up", "left shift", "[1]" for the
// keypad; empty for a key it does not name. What the layout prints there
// plays no part.
std::string keyName(SDL_Scancode position);
// What the player's layout prints on the key the game names `name`, for
// showing it ("a" for "q" on AZERTY); `layout` maps a position to the
// layout's key (SDL_GetKeyFromScancode, or a table in tests).
using KeyboardLayout = SDL_Keycode (*)(SDL_Scancode);
std::string keyLabel(const std::string& name, KeyboardLayout layout = SDL_GetKeyFromScancode);

// SDL gives pointer positions on the logical screen with the origin at the top
// left and y down; the game wants screen pixels from the bottom left, y up.
// A mouse position names a pixel, so it maps to that pixel's centre.
Vec2 mouseToScreen(int x, int y, const Screen& screen);
bool mouseOnScreen(int x, int y, const Screen& screen);
// A finger at 0..1 of the logical screen (as SDL reports it once a logical
// size is set); nothing when it lies on the letterbox bars, which SDL reports
// as the very edge or beyond.
std::optional<Vec2> fingerToScreen(float nx, float ny, const Screen& screen);
Vec2 clampToScreen(Vec2 pixels, const Screen& screen);

// Turns SDL events into the engine's input. In touch mode the mouse acts as
// the first finger, and the mouse events SDL makes up from real touches are
// dropped so that a touch is not counted twice.
class SdlInput {
public:
    enum class Request { None, ToggleFullscreen };
    Request handle(const SDL_Event& event, Engine& engine);

private:
    void onWindow(const SDL_WindowEvent& w, Engine& engine);
    void onKey(const SDL_KeyboardEvent& key, bool down, Engine& engine);
    void onMouseButton(const SDL_MouseButtonEvent& b, bool down, Engine& engine);
    void onMouseMotion(const SDL_MouseMotionEvent& m, Engine& engine);
    void onFinger(const SDL_TouchFingerEvent& f, Uint32 type, Engine& engine);
    int freeFingerId() const;

    static constexpr int kMouseFinger = 0;
    std::map<SDL_FingerID, int> fingers_;  // SDL's ids to the small ids the game sees
    bool mouseIsFinger_ = false;
};

}  // namespace cf
