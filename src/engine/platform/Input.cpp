/*
 * Turns device events into the state a frame reads. Events fed between two beginFrame calls gather
 * in this-frame flags and in the list of touch steps, while held keys, the held button and
 * unlifted touches carry over. beginFrame must therefore run before a frame's events are fed, or
 * it would wipe them.
 */
#include "platform/Input.h"

#include <algorithm>

namespace cf {

void Input::keyDown(const std::string& key) {
    fed_ = true;
    // Only a key not yet held counts as pressed, so keyboard auto-repeat gives no further presses.
    if (held_.insert(key).second) down_.insert(key);
}

void Input::keyUp(const std::string& key) {
    fed_ = true;
    if (held_.erase(key)) up_.insert(key);
}

void Input::mousePress() {
    fed_ = true;
    if (!mouseHeld_) mouseDown_ = true;
    mouseHeld_ = true;
}

void Input::mouseRelease() {
    fed_ = true;
    if (mouseHeld_) mouseUp_ = true;
    mouseHeld_ = false;
}

void Input::touchBegin(int finger, Vec2 pixels) {
    fed_ = true;
    steps_.push_back({finger, pixels, TouchPhase::Began});
    // A finger number that returns in the frame of its lift reuses its entry; the earlier end
    // survives only in steps_.
    for (auto& t : touches_)
        if (t.fingerId == finger) {
            t.position = pixels;
            t.phase = TouchPhase::Began;
            return;
        }
    touches_.push_back({finger, pixels, TouchPhase::Began});
}

void Input::touchMove(int finger, Vec2 pixels) {
    fed_ = true;
    for (auto& t : touches_)
        if (t.fingerId == finger && !isLifted(t.phase)) {
            t.position = pixels;
            // Began is kept for the whole frame, so a reader of touches() does not miss a touch
            // that moved at once; the move is still in the steps.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            steps_.push_back({finger, pixels, TouchPhase::Moved});
        }
}

void Input::touchEnd(int finger, bool cancelled) {
    fed_ = true;
    for (auto& t : touches_)
        if (t.fingerId == finger && !isLifted(t.phase)) {
            t.phase = cancelled ? TouchPhase::Canceled : TouchPhase::Ended;
            // A lift brings no position, so the step repeats the last one known.
            steps_.push_back(t);
        }
}

std::vector<Touch> Input::stepsOf(int finger) const {
    std::vector<Touch> out;
    for (const Touch& s : steps_)
        if (s.fingerId == finger) out.push_back(s);
    return out;
}

bool Input::touchEnded(int finger) const {
    return std::any_of(steps_.begin(), steps_.end(),
                       [finger](const Touch& s) { return s.fingerId == finger && s.phase == TouchPhase::Ended; });
}

void Input::windowFocus(bool focused) {
    fed_ = true;
    // Toggled, not set: losing and regaining focus within one frame cancels out and reads as no
    // change.
    if (focused_ != focused) focusChanged_ = !focusChanged_;
    focused_ = focused;
}

void Input::windowMinimise(bool minimised) {
    fed_ = true;
    if (minimised_ != minimised) minimisedChanged_ = !minimisedChanged_;
    minimised_ = minimised;
}

// Touches and their steps are left alone.
void Input::swallowPresses() {
    down_.clear();
    up_.clear();
    mouseDown_ = mouseUp_ = false;
}

void Input::beginFrame() {
    focusChanged_ = minimisedChanged_ = false;
    fed_ = false;
    down_.clear();
    up_.clear();
    mouseDown_ = mouseUp_ = false;
    steps_.clear();
    // Lifted touches must go before the phases are reset, or they would come back as stationary
    // fingers.
    std::erase_if(touches_, [](const Touch& t) { return isLifted(t.phase); });
    for (auto& t : touches_) t.phase = TouchPhase::Stationary;
}

}  // namespace cf
