/*
 * Turns SDL window, keyboard, mouse and touch events into calls on the engine's input, with
 * positions flipped to a bottom-left origin. handle sends each event to a handler for its kind,
 * and only the fullscreen keys come back to the caller as a request. Mouse and touch draw on the
 * same small ids: in touch mode a held button is id 0, marked by mouseIsFinger_, while real
 * fingers keep theirs in fingers_. A press that starts off the screen is ignored, but later moves
 * and releases are clamped onto it, so a touch begun on the game also ends there.
 */
#include "platform/sdl/SdlInput.h"

#include <algorithm>
#include <cctype>

#include "platform/KeyNames.h"

namespace cf {

std::string keyName(SDL_Scancode position) { return std::string(keyNameAt(int(position))); }

// A name that is not found, a position the layout leaves unassigned and a key SDL has no name for
// all give back `name` unchanged.
std::string keyLabel(const std::string& name, KeyboardLayout layout) {
    const KeyName* key = keyNamed(name);
    if (!key) return name;
    SDL_Keycode printed = layout(SDL_Scancode(key->position));
    std::string label = printed == SDLK_UNKNOWN ? std::string() : SDL_GetKeyName(printed);
    if (label.empty()) return name;
    // Letters as the game writes its key names; SDL capitalises them.
    std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return label;
}

// On a screen 600 high, row 0 becomes y 599.5 and row 599 becomes 0.5.
Vec2 mouseToScreen(int x, int y, const Screen& s) { return {float(x) + 0.5f, float(s.height) - (float(y) + 0.5f)}; }

// The far edges are outside: at a width of 800, x 799 is on the screen and 800 is not.
bool mouseOnScreen(int x, int y, const Screen& s) { return x >= 0 && y >= 0 && x < s.width && y < s.height; }

std::optional<Vec2> fingerToScreen(float nx, float ny, const Screen& s) {
    // SDL pins a touch on the bars to the edge of the screen (exactly 0 or 1)
    // or, in other versions, leaves it outside 0..1: either way it is not on
    // the game.
    if (!(nx > 0 && ny > 0 && nx < 1 && ny < 1)) return std::nullopt;
    // A finger marks a point and not a pixel, so no half is added: ny 0.25 on a screen 600 high
    // gives y 450.
    return Vec2{nx * float(s.width), float(s.height) * (1 - ny)};
}

// Both ends are included, so a point past the right edge gives x equal to the width itself.
Vec2 clampToScreen(Vec2 p, const Screen& s) {
    return {std::clamp(p.x, 0.f, float(s.width)), std::clamp(p.y, 0.f, float(s.height))};
}

SdlInput::Request SdlInput::handle(const SDL_Event& ev, Engine& engine) {
    switch (ev.type) {
        case SDL_QUIT: engine.quit(); break;
        case SDL_WINDOWEVENT: onWindow(ev.window, engine); break;
        case SDL_KEYDOWN:
            // The window's own keys stay out of the game.
            if (ev.key.keysym.scancode == SDL_SCANCODE_F11 ||
                (ev.key.keysym.scancode == SDL_SCANCODE_RETURN && (ev.key.keysym.mod & KMOD_ALT))) {
                // A held key repeats its down event, which would flip the mode back and forth, so
                // only the first press asks.
                return ev.key.repeat ? Request::None : Request::ToggleFullscreen;
            }
            onKey(ev.key, true, engine);
            break;
        case SDL_KEYUP: onKey(ev.key, false, engine); break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: onMouseButton(ev.button, ev.type == SDL_MOUSEBUTTONDOWN, engine); break;
        case SDL_MOUSEMOTION: onMouseMotion(ev.motion, engine); break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: onFinger(ev.tfinger, ev.type, engine); break;
        default: break;
    }
    return Request::None;
}

void SdlInput::onWindow(const SDL_WindowEvent& w, Engine& engine) {
    Input& in = engine.input();
    switch (w.event) {
        case SDL_WINDOWEVENT_CLOSE: engine.quit(); break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: in.windowFocus(true); break;
        case SDL_WINDOWEVENT_FOCUS_LOST: in.windowFocus(false); break;
        case SDL_WINDOWEVENT_MINIMIZED: in.windowMinimise(true); break;
        // A minimised window can come back at its old size or maximised, and either ends the
        // minimised state.
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED: in.windowMinimise(false); break;
        default: break;
    }
}

void SdlInput::onKey(const SDL_KeyboardEvent& key, bool down, Engine& engine) {
    if (key.repeat) return;
    std::string name = keyName(key.keysym.scancode);
    if (name.empty()) return;
    if (down) engine.input().keyDown(name);
    else engine.input().keyUp(name);
}

void SdlInput::onMouseButton(const SDL_MouseButtonEvent& b, bool down, Engine& engine) {
    if (b.button != SDL_BUTTON_LEFT) return;
    // In touch mode the same touch also arrives as a finger event. Outside it the made-up event
    // passes, so that a touch can work the mouse.
    if (engine.touchMode && b.which == SDL_TOUCH_MOUSEID) return;
    const Screen& s = engine.screen();
    Input& in = engine.input();
    Vec2 at = clampToScreen(mouseToScreen(b.x, b.y, s), s);
    // Moved before the button is passed on, so the input has this event's position by then. A
    // release off the screen goes on past the next check, or the button would stay held.
    in.mouseMove(at);
    // A press on the letterbox bars is not a press on the game.
    if (down && !mouseOnScreen(b.x, b.y, s)) return;
    if (engine.touchMode) {
        // The flag pairs each touchBegin with one touchEnd: a release whose press was ignored on
        // the bars finds it unset and does nothing.
        if (down && !mouseIsFinger_) {
            mouseIsFinger_ = true;
            in.touchBegin(kMouseFinger, at);
        } else if (!down && mouseIsFinger_) {
            mouseIsFinger_ = false;
            // touchEnd takes no position, so the place of release is sent as a last move.
            in.touchMove(kMouseFinger, at);
            in.touchEnd(kMouseFinger);
        }
        return;
    }
    if (down) in.mousePress();
    else in.mouseRelease();
}

void SdlInput::onMouseMotion(const SDL_MouseMotionEvent& m, Engine& engine) {
    if (engine.touchMode && m.which == SDL_TOUCH_MOUSEID) return;
    const Screen& s = engine.screen();
    Vec2 at = clampToScreen(mouseToScreen(m.x, m.y, s), s);
    engine.input().mouseMove(at);
    if (engine.touchMode && mouseIsFinger_) engine.input().touchMove(kMouseFinger, at);
}

// Gives the smallest id not in use: with 0, 1 and 2 held, lifting 1 makes the next finger 1, not
// 3. The loop ends because n fingers and the mouse hold at most n + 1 ids.
int SdlInput::freeFingerId() const {
    for (int id = 0;; ++id) {
        bool used = (mouseIsFinger_ && id == kMouseFinger) ||
                    std::any_of(fingers_.begin(), fingers_.end(), [id](const auto& kv) { return kv.second == id; });
        if (!used) return id;
    }
}

void SdlInput::onFinger(const SDL_TouchFingerEvent& f, Uint32 type, Engine& engine) {
    if (f.touchId == SDL_MOUSE_TOUCHID) return;  // made up from the mouse
    const Screen& s = engine.screen();
    Input& in = engine.input();
    auto known = fingers_.find(f.fingerId);
    if (type == SDL_FINGERDOWN) {
        auto at = fingerToScreen(f.x, f.y, s);
        if (!at || known != fingers_.end()) return;  // a touch on the bars is ignored
        int id = freeFingerId();
        fingers_[f.fingerId] = id;
        in.touchBegin(id, *at);
        return;
    }
    // A finger whose press was ignored stays ignored until it lifts, even if it slides from the
    // bars onto the game.
    if (known == fingers_.end()) return;
    // Clamped rather than passed through fingerToScreen, which gives nothing on the bars: a finger
    // that slid there must still move and end.
    Vec2 at = clampToScreen(Vec2{f.x * float(s.width), float(s.height) * (1 - f.y)}, s);
    in.touchMove(known->second, at);
    if (type == SDL_FINGERUP) {
        in.touchEnd(known->second);
        // Erased last, as `known` is no longer valid afterwards; the small id is then free for the
        // next finger.
        fingers_.erase(known);
    }
}

}  // namespace cf
