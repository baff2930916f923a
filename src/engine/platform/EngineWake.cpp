/*
 * Works out when the next frame is needed and moves the clocks over time in which none ran.
 * nextWake asks the engine's own state first, then the services, the trigger areas, the components
 * of each pass, the frame hook and the scheduler. Whatever is due at once ends the search;
 * otherwise the earliest of the later wakes is the answer. passIdleTime advances the clocks that
 * those answers are measured against.
 */
#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Scheduler.h"
#include "platform/physics/TriggerWorld.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LeaderboardService.h"
#include "platform/store/SettingsStore.h"

namespace cf {

namespace {

// The earliest wake of the enabled components of one pass; `why` names the
// first that wants a frame at once.
Wake wakeOfPass(const std::vector<Component*>& taking, double unscaledNow, std::string* why) {
    Wake wake = Wake::never();
    for (const Component* c : taking) {
        if (!c->enabled) continue;
        const Wake w = c->nextWake();
        if (w.isDue(unscaledNow)) {
            if (why) *why = std::string(c->typeName()) + " on " + c->gameObject().path();
            return Wake::now();
        }
        wake = wake.orEarlier(w);
    }
    return wake;
}

}  // namespace

// `why` is written only when the answer is due at once; for a later wake it keeps what the caller
// had in it.
Wake Engine::nextWake(std::string* why) {
    auto now = [why](const char* reason) {
        if (why) *why = reason;
        return Wake::now();
    };
    if (quit_) return now("quitting");
    if (settling_) return now(settling_);
    if (!pendingDestroy_.empty()) return now("objects wait for destruction");
    if (!pendingScene_.empty() || !asyncLoads_.empty()) return now("a scene is loading");
    for (const Component* c : unstarted_) {
        const GameObject& o = *c->object_;
        // A component on an inactive or dying object, or a disabled one, may stay unstarted for
        // long, so it must not force frames meanwhile.
        if (o.activeInHierarchy_ && c->enabled && !o.destroying_) return now("a component waits for its start");
    }
    if (store_->hasWaitingWrites()) return now("a settings write waits for another program's lock");
    if (auto* http = service<HttpClient>(); http && http->busy()) return now("a download is under way");
    if (auto* board = service<LeaderboardService>(); board && board->busy()) return now("a leaderboard answer is due");

    // At time scale 0 no fixed step runs, so nothing in them needs a frame.
    const bool fixedSteps = time_.timeScale > 0;
    if (fixedSteps && !triggers_->stillSinceStep(*this)) return now("a trigger area moved since the last fixed step");
    const PassLists& lists = passes();
    const double t = time_.unscaledTime;
    Wake wake = Wake::never();
    for (unsigned moment : {kFixedUpdateMoment, kUpdateMoment, kAnimatorStepMoment}) {
        if (moment == kFixedUpdateMoment && !fixedSteps) continue;
        const Wake w = wakeOfPass(lists.taking(moment), t, why);
        // wakeOfPass has already put the component's name in `why`, so its wake is returned
        // directly and not through now().
        if (w.isDue(t)) return w;
        wake = wake.orEarlier(w);
    }
    if (hook_) {
        wake = wake.orEarlier(hook_->nextWake(*this));
        // The passes left nothing due in `wake`, so if it is due here, the hook made it so.
        if (wake.isDue(t)) return now("the frame hook (a scenario script) has something due");
    }
    const Wake scheduled = scheduler_->nextWake();
    if (scheduled.isDue(t)) return now("a delayed call or a sequence is due");
    return wake.orEarlier(scheduled);
}

void Engine::passIdleTime(double seconds) {
    // Written as a negation so that NaN is turned away too; once added, it would stay in both
    // clocks.
    if (!(seconds > 0)) return;
    time_.unscaledTime += seconds;
    time_.time += seconds * double(time_.timeScale);
    const double step = time_.fixedDeltaTime;
    const double behind = time_.time - time_.fixedTime;
    // Skips whole steps only and keeps the remainder: with a step of 0.25 and 0.625 behind,
    // fixedTime gains 0.5 and 0.125 still counts towards the next step.
    if (step > 0 && behind >= step) time_.fixedTime += std::floor(behind / step) * step;
}

}  // namespace cf
