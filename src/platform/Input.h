#pragma once
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace cf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // screen pixels, origin bottom left
    TouchPhase phase = TouchPhase::Began;
};

// What the devices did, as the game reads it in this frame. Backends and
// scripts feed it events; the engine ages it once per frame.
class Input {
public:
    bool getKeyDown(const std::string& key) const { return down_.count(key) > 0; }
    bool getKeyUp(const std::string& key) const { return up_.count(key) > 0; }
    bool getKey(const std::string& key) const { return held_.count(key) > 0; }

    bool mouseButtonDown() const { return mouseDown_; }
    bool mouseButtonUp() const { return mouseUp_; }
    bool mouseButton() const { return mouseHeld_; }
    Vec2 mousePosition() const { return mouse_; }

    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }

    // Feeding.
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    void mouseMove(Vec2 pixels) { mouse_ = pixels; }
    void mousePress();
    void mouseRelease();
    void touchBegin(int finger, Vec2 pixels);
    void touchMove(int finger, Vec2 pixels);
    void touchEnd(int finger, bool cancelled = false);

    // Start of a frame: this-frame flags clear, ended touches go, the rest
    // become stationary until they move.
    void beginFrame();

private:
    std::set<std::string> held_, down_, up_;
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    Vec2 mouse_;
    std::vector<Touch> touches_;
};

}  // namespace cf
