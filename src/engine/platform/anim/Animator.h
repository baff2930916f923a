#pragma once
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/Component.h"
#include "platform/anim/AnimatorController.h"

namespace cf {

class Graphic;

// Plays an animation controller on its object (see AnimatorController.h for
// the data). On activation it enters the default state at time 0; each frame,
// after delayed calls and sequences, it takes at most one transition, moves
// the state's time on (scaled, or unscaled when the controller or `unscaled`
// says so), writes the animated values and fires the events passed.
// A state that ended with no "next" stops writing its values, so code may
// move or tint the object afterwards; the rest of a frame in which a state
// ends is not carried into the next state.
//
// Triggers stay set until a transition uses them up. A trigger fired while
// the object is inactive is dropped, and deactivation clears the pending
// ones: a stale trigger would otherwise replay on the next activation.
// Integer parameters keep their values across deactivation. Names the
// controller does not know are ignored.
class Animator : public Component {
    CF_COMPONENT(Animator)
    ControllerRef controller;
    // Runs in unscaled time; true also when the controller says so.
    bool unscaled = false;

    void setTrigger(const std::string& name);
    void resetTrigger(const std::string& name);
    bool isTriggerSet(const std::string& name) const;
    void setInteger(const std::string& name, int value);
    int getInteger(const std::string& name) const;
    // Jumps to a state at time 0 (its time-0 events fire on the next step).
    void play(const std::string& stateName);

    // Empty before the animator has entered a state.
    const std::string& currentState() const;
    float stateTime() const { return time_; }
    bool runsUnscaled() const;

    void onEnable() override;
    void onDisable() override;
    void animatorStep() override;
    // Still once its state has ended with nowhere to go and no transition
    // waits, or while its scaled time stands still.
    Wake nextWake() const override;
    void fields(Binder& b) override;
    void methods(Methods& m) override;

private:
    // A current-state track's target, found when the state is entered.
    struct Binding {
        ObjectRef object;
        Ref<Graphic> graphic;  // colour tracks only
    };

    // Takes the controller in `controller` when it is not the one in use.
    bool adoptController();
    // Enters a state at time 0 and writes its time-0 values; false as for the step parts.
    bool enter(int state);
    void bindTargets();
    // The step's parts; each returns false when the step must stop (the
    // object went inactive or is being destroyed, or an event changed state).
    bool takeTransition(const ObjectRef& self);
    // The transition the next step takes; null when none holds.
    const AnimTransition* transitionDue() const;
    bool advance(const ObjectRef& self, float dt);
    bool apply(const ObjectRef& self, float t);
    // Fires the current state's events in (from, to]; from < 0 takes time 0.
    bool fireEvents(const ObjectRef& self, float from, float to);
    void fire(const ObjectRef& self, const AnimEvent& e, int state, int index);
    bool halted(const ObjectRef& self) const;
    void warnOnce(std::set<std::pair<int, int>>& warned, int a, int b, const std::string& line);

    std::shared_ptr<const AnimatorController> bound_;
    int state_ = -1;
    float time_ = 0;
    bool ended_ = false;  // a state that ended with nowhere to go holds still
    bool entryEventsPending_ = false;
    unsigned long entries_ = 0;  // grows on every state entry
    std::vector<char> triggers_;
    std::vector<int> integers_;
    std::vector<Binding> bindings_;
    std::set<std::pair<int, int>> warnedTargets_, warnedEvents_;  // (state, track or event)
    bool warnedNoController_ = false;
};

}  // namespace cf
