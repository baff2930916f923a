#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace cf {
class Label;
}  // namespace cf

namespace cf::game {

struct fpsCounterShared {
    bool created = false;  // the keep-once flag
};

// The frame-rate overlay, for the whole launch: "FPS: 60" once a second,
// switched from the menu and stored under "fpsCounter". Each reading is the
// rate of one frame. Its wait runs on scaled time, so a paused run keeps
// the last reading on screen.
class fpsCounter : public Component {
    CF_COMPONENT(fpsCounter)
    Ref<Label> fps;
    float Fps = 0;         // the last reading, a whole number
    bool showFPS = false;  // the overlay is on
    std::string check;     // the stored switch as read on creation

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void awake() override;

    void changeFps();

private:
    Sequence calculate();
    void setText(const std::string& text);
    // While the overlay is on, every frame is drawn: it measures frames.
    void drawEveryFrame(bool on);

    fpsCounterShared* shared_ = nullptr;
};

// Asks for 61 frames a second on start, for the whole launch.
class fpsTarget : public Component {
    CF_COMPONENT(fpsTarget)
    void start() override;
};

// One frame's rate from its length in seconds, cut toward zero; 0 for a
// frame of no length. A frame of exactly 1/60 s, whose length float holds
// a hair above it, reads 60.
float frameRateOf(float frameSeconds);

}  // namespace cf::game
