#pragma once
#include "platform/Wake.h"

namespace cf {

struct Time {
    float deltaTime = 0;          // scaled; the fixed step inside fixedUpdate
    float unscaledDeltaTime = 0;  // this frame's real length
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.f / 3.f;  // a long stall is not replayed as one huge step
    double time = 0;                     // scaled seconds since launch
    double unscaledTime = 0;
    double fixedTime = 0;
    double sceneLoadTime = 0;  // `time` when the current scene was loaded
    long frameCount = 0;
    bool inFixedStep = false;

    double timeSinceLevelLoad() const { return time - sceneLoadTime; }
    // When scaled time reaches `due`, on the unscaled clock: never while the
    // time scale holds it still.
    Wake wakeAtScaled(double due) const {
        if (due <= time) return Wake::now();
        if (!(timeScale > 0)) return Wake::never();
        return Wake::atUnscaled(unscaledTime + (due - time) / double(timeScale));
    }
};

}  // namespace cf
