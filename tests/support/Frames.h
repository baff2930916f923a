#pragma once
// Stepping a test's engine on the virtual clock, sixty frames a second, as
// the scene fixtures do it; a launch that asks to quit gets no more frames.
#include <functional>

#include "platform/Engine.h"

namespace cf::test {

inline constexpr double kFrame = 1.0 / 60.0;

inline void runFrames(Engine& engine, int n) {
    for (int i = 0; i < n && !engine.quitRequested(); ++i) engine.frame(kFrame);
}

inline void runSeconds(Engine& engine, double s) { runFrames(engine, int(s * 60.0 + 0.5)); }

// Frames until `done` holds (at most `limitSeconds`); false if it never did.
inline bool runUntil(Engine& engine, const std::function<bool()>& done, double limitSeconds) {
    for (int i = 0; i < int(limitSeconds * 60); ++i) {
        if (done()) return true;
        engine.frame(kFrame);
    }
    return done();
}

}  // namespace cf::test
