#pragma once
#include <functional>

#include "platform/Backend.h"

namespace cf {

// Holds frames to a target rate on a real clock, and sleeps between frames
// while the game needs none. The clock and the waits are passed in, so the
// pacing can be checked without waiting.
class FramePacer {
public:
    using Clock = std::function<double()>;     // seconds, monotonic
    using Wait = std::function<void(double)>;  // blocks for about this many seconds
    // Blocks until an input or window event waits to be read, or for about
    // this many seconds (infinity: until an event).
    using Sleep = std::function<void(double)>;

    FramePacer(Clock clock, Wait wait, Sleep sleep)
        : clock_(std::move(clock)), wait_(std::move(wait)), sleep_(std::move(sleep)) {}
    // The SDL clock, a plain sleep and SDL's wait for an event.
    static FramePacer real();

    // The rate to pace to: the application's, or 60 when it leaves it open.
    static int rateFor(int targetFrameRate) { return targetFrameRate > 0 ? targetFrameRate : 60; }

    // Waits until the next frame at `targetFrameRate` is due and returns the
    // real seconds since the previous frame began (one period on the first).
    // `idleFor`: the seconds after the previous frame began at which the
    // game next needs a frame of its own accord (0: at once, infinity: not
    // until an event). When that lies beyond a period, the pacer sleeps until
    // then or until an event, whichever is first, and the frame covers one
    // period at most: the rest of the span comes back as idle time, so
    // nothing that starts with the waking frame leaps ahead.
    FrameDelta next(int targetFrameRate, double idleFor = 0);

private:
    Clock clock_;
    Wait wait_;
    Sleep sleep_;
    bool started_ = false;
    double lastStart_ = 0;  // when the previous frame really began
    double due_ = 0;        // when the next frame should begin
};

}  // namespace cf
