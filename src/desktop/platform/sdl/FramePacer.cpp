#include "platform/sdl/FramePacer.h"

#include <SDL.h>

namespace cf {

FramePacer FramePacer::real() {
    static const double frequency = double(SDL_GetPerformanceFrequency());
    return FramePacer([] { return double(SDL_GetPerformanceCounter()) / frequency; },
                      [](double seconds) {
                          // SDL_Delay sleeps whole milliseconds and may oversleep
                          // by one: sleep short, then give the rest away in slices.
                          double until = double(SDL_GetPerformanceCounter()) / frequency + seconds;
                          if (seconds > 0.002) SDL_Delay(Uint32((seconds - 0.001) * 1000));
                          while (double(SDL_GetPerformanceCounter()) / frequency < until) SDL_Delay(0);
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
