#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <chrono>
#include <thread>

namespace cf {

FramePacer FramePacer::real() {
    static const double frequency = double(SDL_GetPerformanceFrequency());
    return FramePacer([] { return double(SDL_GetPerformanceCounter()) / frequency; },
                      [](double seconds) {
                          // A plain sleep: the system wakes us within a fraction
                          // of a millisecond, and a waiting frame (a still screen
                          // above all) must cost no processor time.
                          std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
                      });
}

double FramePacer::next(int targetFrameRate) {
    const double period = 1.0 / rateFor(targetFrameRate);
    double now = clock_();
    if (!started_) {
        started_ = true;
        lastStart_ = now;
        due_ = now + period;
        return period;
    }
    if (now < due_) {
        wait_(due_ - now);
        now = clock_();
    }
    double delta = now - lastStart_;
    lastStart_ = now;
    // Keep to the cadence; after a stall start afresh instead of racing to
    // catch up.
    due_ = now - due_ > period ? now + period : due_ + period;
    return delta;
}

}  // namespace cf
