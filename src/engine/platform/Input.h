#pragma once
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/Math.h"

namespace cf {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// The finger is off the screen: lifted, or taken away by the system.
inline bool isLifted(TouchPhase p) { return p == TouchPhase::Ended || p == TouchPhase::Canceled; }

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

    // The touches as they stand, each with the last phase it reached in this
    // frame; ended ones stay listed until the next frame.
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }
    // Every phase each touch went through in this frame, in the order they
    // came, with the position at each: a tap shorter than a frame both
    // begins and ends here, and a reader must see both.
    const std::vector<Touch>& touchSteps() const { return steps_; }
    // The steps of one finger in this frame, in order (none while it is held still).
    std::vector<Touch> stepsOf(int finger) const;
    // The finger was lifted in this frame (a cancelled touch was not).
    bool touchEnded(int finger) const;

    // The window: whether it has the keyboard focus and whether it is
    // minimised, and whether either changed in this frame.
    bool windowFocused() const { return focused_; }
    bool windowMinimised() const { return minimised_; }
    bool windowFocusChanged() const { return focusChanged_; }
    bool windowMinimisedChanged() const { return minimisedChanged_; }

    // What the player's keyboard prints on the key named `key`, for showing
    // it (keys are named by position: platform/KeyNames.h).
    std::string keyLabel(const std::string& key) const { return labels_ ? labels_(key) : key; }
    void setKeyLabels(std::function<std::string(const std::string&)> labels) { labels_ = std::move(labels); }

    // The devices did something in this frame, or a key, mouse button or
    // finger is held down (a reader may be polling it).
    bool stirring() const { return fed_ || !held_.empty() || mouseHeld_ || !touches_.empty(); }

    // Feeding.
    void keyDown(const std::string& key);
    void keyUp(const std::string& key);
    void mouseMove(Vec2 pixels) {
        fed_ = fed_ || !(pixels.x == mouse_.x && pixels.y == mouse_.y);
        mouse_ = pixels;
    }
    void mousePress();
    void mouseRelease();
    void touchBegin(int finger, Vec2 pixels);
    void touchMove(int finger, Vec2 pixels);
    void touchEnd(int finger, bool cancelled = false);
    void windowFocus(bool focused);
    void windowMinimise(bool minimised);

    // A modal panel took this frame's presses: the keys and mouse buttons
    // that went down or up read as if nothing happened (held keys stay held).
    void swallowPresses();
    // One key's press of this frame was taken (it still reads as held).
    void swallowKey(const std::string& key) { down_.erase(key); }

    // Start of a frame: this-frame flags and steps clear, ended touches go,
    // the rest become stationary until they move.
    void beginFrame();

private:
    std::set<std::string> held_, down_, up_;
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    Vec2 mouse_;
    std::vector<Touch> touches_;
    std::vector<Touch> steps_;
    bool focused_ = true, minimised_ = false;
    bool focusChanged_ = false, minimisedChanged_ = false;
    bool fed_ = false;  // an event came in this frame
    std::function<std::string(const std::string&)> labels_;
};

}  // namespace cf
