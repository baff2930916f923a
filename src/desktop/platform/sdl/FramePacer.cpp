#include "platform/sdl/FramePacer.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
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
                      },
                      [](double seconds) {
                          // No event is taken: the frame's input poll reads it.
                          // Rounded up, so the wake is not a hair early.
                          const double ms = std::ceil(seconds * 1000);
                          if (ms >= double(INT_MAX)) SDL_WaitEvent(nullptr);
                          else SDL_WaitEventTimeout(nullptr, int(ms));
                      });
}

FrameDelta FramePacer::next(int targetFrameRate, double idleFor) {
    const double period = 1.0 / rateFor(targetFrameRate);
    double now = clock_();
    if (!started_) {
        started_ = true;
        lastStart_ = now;
        due_ = now + period;
        return {0, period};
    }
    const bool asleep = idleFor > period;
    if (asleep && now < lastStart_ + idleFor) {
        sleep_(lastStart_ + idleFor - now);
        now = clock_();
    }
    if (now < due_) {
        wait_(due_ - now);
        now = clock_();
    }
    const double delta = now - lastStart_;
    // Awake, a slow frame reports its whole length (the engine caps it);
    // after a sleep, the frame covers one period.
    const double idle = asleep ? std::max(0.0, delta - period) : 0;
    lastStart_ = now;
    // Keep to the cadence; after a stall or a sleep start afresh instead of
    // racing to catch up.
    due_ = now - due_ > period ? now + period : due_ + period;
    return {idle, delta - idle};
}

}  // namespace cf
