#pragma once
#include <functional>

namespace cf {

// Holds frames to a target rate on a real clock. The clock and the wait are
// passed in, so the pacing can be checked without waiting.
class FramePacer {
public:
    using Clock = std::function<double()>;     // seconds, monotonic
    using Wait = std::function<void(double)>;  // blocks for about this many seconds

    FramePacer(Clock clock, Wait wait) : clock_(std::move(clock)), wait_(std::move(wait)) {}
    // The SDL clock and SDL_Delay.
    static FramePacer real();

    // The rate to pace to: the application's, or 60 when it leaves it open.
    static int rateFor(int targetFrameRate) { return targetFrameRate > 0 ? targetFrameRate : 60; }

    // Waits until the next frame at `targetFrameRate` is due and returns the
    // real seconds since the previous frame began (one period on the first).
    double next(int targetFrameRate);

private:
    Clock clock_;
    Wait wait_;
    bool started_ = false;
    double lastStart_ = 0;  // when the previous frame really began
    double due_ = 0;        // when the next frame should begin
};

}  // namespace cf
