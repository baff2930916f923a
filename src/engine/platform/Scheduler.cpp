/*
 * Runs delayed method calls and coroutine sequences for components against the engine's clocks.
 * `invoke` queues a call that `runInvokes` makes later; `startSequence` runs a sequence up to its
 * first wait, and `runSequences` resumes it when that wait is over. Both run functions take the
 * due entries off their list before running them, since the code they run may add or cancel
 * entries. The scheduler owns the handles of waiting sequences and must destroy each exactly once.
 */
#include "platform/Scheduler.h"

#include <algorithm>

#include "platform/Engine.h"

namespace cf {

Scheduler::~Scheduler() { endAll(); }

void Scheduler::invoke(Component* c, const std::string& method, float delay) {
    const Time& t = engine_.time();
    // A negative delay counts as zero. The frame number is kept so that even a zero delay waits
    // for a later frame: queued in frame 10, the call comes in frame 11 at the earliest.
    invokes_.push_back(
        {c, ObjectRef(&c->gameObject()), method, t.time + std::max(0.f, delay), t.frameCount, invokeOrder_++});
}

void Scheduler::cancelInvoke(const Component* c, const std::string& method) {
    // An empty method name matches all of the component's calls.
    std::erase_if(invokes_, [&](const Invoke& i) { return i.owner == c && (method.empty() || i.method == method); });
}

bool Scheduler::isInvoking(const Component* c, const std::string& method) const {
    return std::any_of(invokes_.begin(), invokes_.end(),
                       [&](const Invoke& i) { return i.owner == c && (method.empty() || i.method == method); });
}

void Scheduler::startSequence(Component* c, Sequence s) {
    // From here the handle has no other owner, so each path below must destroy it or store it.
    auto h = s.release();
    if (!h) return;
    if (!c->gameObject().activeInHierarchy() || c->gameObject().isDestroying()) {
        engine_.log(std::string(c->typeName()) + " on " + c->gameObject().path() +
                    ": a sequence cannot start on an inactive object");
        h.destroy();
        return;
    }
    resume({c, ObjectRef(&c->gameObject()), h, WaitKind::None, 0, 0});
}

void Scheduler::stopSequences(const Component* c) {
    for (auto it = sequences_.begin(); it != sequences_.end();) {
        if (it->owner == c) {
            it->handle.destroy();
            it = sequences_.erase(it);
        } else {
            ++it;
        }
    }
}

void Scheduler::endSequencesOf(const GameObject* obj) {
    std::erase_if(sequences_, [obj](const Running& r) {
        // Reads the owner component, so this must run while the object's components still exist.
        if (&r.owner->gameObject() != obj) return false;
        r.handle.destroy();
        return true;
    });
}

void Scheduler::forget(const GameObject* obj) {
    endSequencesOf(obj);
    std::erase_if(invokes_, [obj](const Invoke& i) { return &i.owner->gameObject() == obj; });
}

void Scheduler::endAll() {
    // Handles do not free their coroutines by themselves; destroying them also runs the
    // destructors of the sequences' locals.
    for (auto& r : sequences_) r.handle.destroy();
    sequences_.clear();
}

void Scheduler::resume(Running r) {
    // Drops the previous wait, so that the one read after resuming belongs to this step.
    r.handle.promise().wait = {};
    r.handle.resume();
    if (r.handle.done()) {
        if (r.handle.promise().failed)
            engine_.log(std::string(r.owner->typeName()) + " on " + r.owner->gameObject().path() +
                        ": a sequence failed");
        r.handle.destroy();
        return;
    }
    // The sequence may have ended its own object or deactivated it.
    GameObject* obj = r.object.get();
    if (!obj || obj->isDestroying() || !obj->activeInHierarchy()) {
        r.handle.destroy();
        return;
    }
    const Time& t = engine_.time();
    const WaitRequest& w = r.handle.promise().wait;
    r.kind = w.kind;
    r.frame = t.frameCount;
    // A wait of 0.5 seconds asked for at scaled time 2 is due at 2.5. For a frame wait this value
    // is not used.
    r.due = w.kind == WaitKind::UnscaledSeconds ? t.unscaledTime + w.seconds : t.time + w.seconds;
    sequences_.push_back(r);
}

size_t Scheduler::runInvokes() {
    const Time& t = engine_.time();
    std::vector<Invoke> due;
    std::erase_if(invokes_, [&](const Invoke& i) {
        // The small margin lets a call run on time when rounding leaves the clock a hair short of
        // its due time.
        if (i.due <= t.time + 1e-9 && i.frame < t.frameCount) {
            due.push_back(i);
            return true;
        }
        return false;
    });
    // Calls run in due order, not queue order: one due at 1.2 precedes one due at 1.5 that was
    // queued earlier, and equal times keep the order of the `invoke` calls.
    std::stable_sort(due.begin(), due.end(), [](const Invoke& a, const Invoke& b) {
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (auto& i : due) {
        GameObject* o = i.object.get();
        // Inactive objects still get their delayed calls, unlike sequences, which end when their
        // object is inactive.
        if (!o || o->isDestroying()) continue;
        i.owner->call(i.method);
    }
    // Counts the entries taken off the list, including those skipped because their object was
    // gone.
    return due.size();
}

size_t Scheduler::runSequences() {
    const Time& t = engine_.time();
    std::vector<Running> due;
    std::erase_if(sequences_, [&](const Running& r) {
        bool ready =
            r.frame < t.frameCount && (r.kind == WaitKind::Frame || r.kind == WaitKind::None ||
                                       (r.kind == WaitKind::ScaledSeconds && r.due <= t.time + 1e-9) ||
                                       (r.kind == WaitKind::UnscaledSeconds && r.due <= t.unscaledTime + 1e-9));
        if (ready) due.push_back(r);
        return ready;
    });
    for (size_t k = 0; k < due.size(); ++k) {
        Running& r = due[k];
        GameObject* o = r.object.get();
        if (!o || o->isDestroying() || !o->activeInHierarchy()) {
            r.handle.destroy();
            continue;
        }
        resume(r);
    }
    return due.size();
}

// Finds the earliest moment at which something here could be due, so that the caller need not wake
// before it. Scaled due times are converted by the engine's time, while unscaled ones are used
// directly.
Wake Scheduler::nextWake() const {
    const Time& t = engine_.time();
    Wake wake = Wake::never();
    for (const Invoke& i : invokes_) wake = wake.orEarlier(t.wakeAtScaled(i.due));
    for (const Running& r : sequences_) {
        switch (r.kind) {
            case WaitKind::ScaledSeconds: wake = wake.orEarlier(t.wakeAtScaled(r.due)); break;
            case WaitKind::UnscaledSeconds: wake = wake.orEarlier(Wake::atUnscaled(r.due)); break;
            case WaitKind::None:
            // A sequence waiting for the next frame needs it at once, and no other entry can be
            // earlier, so the search stops.
            case WaitKind::Frame: return Wake::now();
        }
    }
    return wake;
}

}  // namespace cf
