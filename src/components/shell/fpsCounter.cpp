#include "shell/fpsCounter.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/services/Application.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Graphic.h"
#include "shell/KeepOnce.h"

namespace cf::game {

namespace {
constexpr const char* kKey = "fpsCounter";
constexpr int kTargetFrameRate = 61;
}  // namespace

float frameRateOf(float frameSeconds) {
    if (!(frameSeconds > 0)) return 0;
    // A frame length is a float near 1/rate: the relative slack takes up
    // its rounding, far below one frame a second at any real rate.
    return float(std::trunc(1.0 / double(frameSeconds) * (1 + 1e-6)));
}

void fpsCounter::fields(Binder& b) {
    b.field("fps", fps);
    b.field("Fps", Fps);
    b.field("showFPS", showFPS);
    if (shared_) b.field("created", shared_->created);
    b.field("check", check);
}

void fpsCounter::methods(Methods& m) { m.method("changeFps", &fpsCounter::changeFps); }

void fpsCounter::awake() {
    shared_ = &engine().shared<fpsCounterShared>();
    keepOnce<fpsCounterShared>(*this);
    check = engine().store().getString(kKey);
    if (check == "true") {
        showFPS = true;
        drawEveryFrame(true);
        startSequence(calculate());
    } else {
        showFPS = false;
        setText("");
    }
}

void fpsCounter::changeFps() {
    if (showFPS) {
        showFPS = false;
        setText("");
        drawEveryFrame(false);
        engine().store().setString(kKey, "false");
    } else {
        showFPS = true;
        drawEveryFrame(true);
        startSequence(calculate());
        engine().store().setString(kKey, "true");
    }
}

Sequence fpsCounter::calculate() {
    while (showFPS) {
        co_await seconds(1.f);
        // A frame of no length tells no rate: the last reading stays.
        if (float rate = frameRateOf(engine().time().unscaledDeltaTime); rate > 0) Fps = rate;
        setText("FPS: " + std::to_string(int(Fps)));
        if (!showFPS) setText("");
    }
}

void fpsCounter::setText(const std::string& text) {
    if (fps) fps->text = text;
}

void fpsCounter::drawEveryFrame(bool on) { engine().app().setDrawEveryFrame(on); }

void fpsTarget::start() { engine().app().setTargetFrameRate(kTargetFrameRate); }

}  // namespace cf::game
