/*
 * Steps an animation state machine on one object: it picks a transition, moves the state's time,
 * writes sampled track values to the targets and calls event methods on components. Activating a
 * target and firing an event both run other code, which can change the state, swap the controller
 * or end this object in mid-step. The parts of a step therefore share an ObjectRef to their own
 * object, hold the controller data in a local pointer and compare entries_ around such calls; a
 * false return travels up and ends the step.
 */
#include "platform/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

namespace cf {

namespace {
// Frame times add up with rounding: a one-second state stepped 60 times at
// 1/60 s must end on the 60th step, not the 61st.
constexpr float kEpsilon = 1e-5f;
// A looping state replays at most this many rounds in one step (a long
// unscaled stall); the rest of the time is dropped.
constexpr int kMaxRoundsPerStep = 16;
}  // namespace

// ---------------------------------------------------------------- parameters

bool Animator::adoptController() {
    // Swapping controllers drops the state, bindings, warnings and parameter values, since their
    // indexes mean something only within the old controller's lists. A null controller is adopted
    // too, with the same reset. The same pointer again changes nothing and just tells whether
    // there is a controller.
    const auto& c = controller.controller;
    if (c == bound_) return bool(c);
    bound_ = c;
    ++entries_;  // whatever a step was doing belongs to the old controller
    state_ = -1;
    time_ = 0;
    ended_ = false;
    entryEventsPending_ = false;
    bindings_.clear();
    warnedTargets_.clear();
    warnedEvents_.clear();
    triggers_.clear();
    integers_.clear();
    if (!c) return false;
    triggers_.assign(c->triggers.size(), 0);
    for (auto& p : c->parameters) integers_.push_back(p.defaultValue);
    if (c->unscaled) unscaled = true;
    return true;
}

bool Animator::runsUnscaled() const { return unscaled || (controller.controller && controller.controller->unscaled); }

void Animator::setTrigger(const std::string& name) {
    // Adopting first matters: a trigger set before the first step would otherwise be lost when
    // that step adopts the controller and clears the slots.
    if (!gameObject().activeInHierarchy() || !adoptController()) return;
    int i = bound_->triggerIndex(name);
    if (i >= 0) triggers_[size_t(i)] = 1;
}

void Animator::resetTrigger(const std::string& name) {
    if (!bound_ || bound_ != controller.controller) return;
    int i = bound_->triggerIndex(name);
    if (i >= 0) triggers_[size_t(i)] = 0;
}

bool Animator::isTriggerSet(const std::string& name) const {
    if (!bound_ || bound_ != controller.controller) return false;
    int i = bound_->triggerIndex(name);
    return i >= 0 && triggers_[size_t(i)];
}

void Animator::setInteger(const std::string& name, int value) {
    if (!adoptController()) return;
    int i = bound_->parameterIndex(name);
    if (i >= 0) integers_[size_t(i)] = value;
}

int Animator::getInteger(const std::string& name) const {
    const auto& c = controller.controller;
    if (!c) return 0;
    int i = c->parameterIndex(name);
    if (i < 0) return 0;
    // Until the controller is adopted, integers_ still belongs to the previous one, so the
    // declared default answers: the value that adoption would put there.
    return bound_ == c ? integers_[size_t(i)] : c->parameters[size_t(i)].defaultValue;
}

void Animator::play(const std::string& stateName) {
    if (halted(ObjectRef(&gameObject())) || !adoptController()) return;
    int i = bound_->stateIndex(stateName);
    if (i < 0) {
        engine().log("Animator on " + gameObject().path() + ": " + bound_->displayPath + " has no state \"" +
                     stateName + "\" to play");
        return;
    }
    enter(i);
}

const std::string& Animator::currentState() const {
    static const std::string none;
    return bound_ && state_ >= 0 ? bound_->states[size_t(state_)].name : none;
}

// ---------------------------------------------------------------- moments

void Animator::onEnable() {
    if (adoptController()) enter(bound_->defaultState);
}

// Zeroed in place rather than cleared, because the slot count must go on matching the controller's
// trigger list.
void Animator::onDisable() { std::fill(triggers_.begin(), triggers_.end(), 0); }

// The transition comes before time moves, so a newly entered state fires its time-0 events and
// advances by this frame's dt in the same step. A missing controller is logged once in the
// component's life, as adopting another does not reset that flag.
void Animator::animatorStep() {
    ObjectRef self(&gameObject());
    if (!adoptController()) {
        if (!warnedNoController_) {
            warnedNoController_ = true;
            engine().log("Animator on " + gameObject().path() + ": no controller" +
                         (controller.path.empty() ? "" : " loaded from \"" + controller.path + "\"") +
                         "; it stands still");
        }
        return;
    }
    auto keep = bound_;  // the data outlives anything an event does to `controller`
    if (state_ < 0 && !enter(keep->defaultState)) return;
    const float dt = runsUnscaled() ? engine().time().unscaledDeltaTime : engine().time().deltaTime;
    if (!takeTransition(self)) return;
    if (entryEventsPending_) {
        // Cleared before the call: a handler that calls play() sets it again, and that must last
        // until the next step.
        entryEventsPending_ = false;
        if (!fireEvents(self, -1, 0)) return;
    }
    advance(self, dt);
}

// ---------------------------------------------------------------- states

bool Animator::halted(const ObjectRef& self) const {
    // Checked through the reference first: a scene switched by an event
    // would have freed this component.
    return !self || gameObject().isDestroying() || !gameObject().activeInHierarchy() || !enabled;
}

// One bad track or event logs once per controller instead of on each pass of a loop; adopting
// another controller empties the sets.
void Animator::warnOnce(std::set<std::pair<int, int>>& warned, int a, int b, const std::string& line) {
    if (warned.insert({a, b}).second) engine().log(line);
}

// Raising entries_ tells a loop further up the stack that its state is gone, even when the same
// state is entered again. Targets are bound before apply(), which would otherwise write the new
// state's tracks to the old state's objects.
bool Animator::enter(int state) {
    state_ = state;
    time_ = 0;
    ended_ = false;
    entryEventsPending_ = true;
    ++entries_;
    bindTargets();
    return apply(ObjectRef(&gameObject()), 0);
}

void Animator::bindTargets() {
    bindings_.clear();
    const AnimState& st = bound_->states[size_t(state_)];
    for (size_t i = 0; i < st.tracks.size(); ++i) {
        const AnimTrack& track = st.tracks[i];
        Binding b;
        std::string where =
            "Animator on " + gameObject().path() + ": " + bound_->displayPath + ", state \"" + st.name + "\"";
        if (GameObject* o = gameObject().find(track.target)) {
            b.object = ObjectRef(o);
            if (track.property == AnimProperty::Color) {
                if (auto* g = o->getComponent<Graphic>()) b.graphic = Ref<Graphic>(g);
                else
                    warnOnce(warnedTargets_, state_, int(i),
                             where + ": " + o->path() +
                                 " has no image, label, raw image or progress bar to colour; track skipped");
            }
        } else {
            warnOnce(warnedTargets_, state_, int(i),
                     where + ": no object \"" + track.target + "\" to animate; track skipped");
        }
        // Pushed even when nothing was found: apply() pairs bindings_[i] with tracks[i], so a
        // skipped track must keep its slot.
        bindings_.push_back(b);
    }
}

bool Animator::apply(const ObjectRef& self, float t) {
    if (state_ < 0) return false;
    auto ctrl = bound_;
    const auto entry = entries_;
    const AnimState& st = ctrl->states[size_t(state_)];
    for (size_t i = 0; i < st.tracks.size() && i < bindings_.size(); ++i) {
        GameObject* o = bindings_[i].object.get();
        if (!o) continue;
        const AnimTrack& track = st.tracks[i];
        AnimValue v = track.sample(t);
        RectTransform& tr = o->transform;
        switch (track.property) {
            case AnimProperty::Alpha: tr.alpha = v[0]; break;
            case AnimProperty::Position: tr.anchoredPosition = {v[0], v[1]}; break;
            case AnimProperty::Scale: tr.scale = {v[0], v[1]}; break;
            case AnimProperty::Rotation: tr.rotation = v[0]; break;
            case AnimProperty::Color:
                if (Graphic* g = bindings_[i].graphic.get()) g->color = Color(v[0], v[1], v[2], v[3]);
                break;
            case AnimProperty::Active:
                // Activation runs other components' moments, which may do anything.
                o->setActive(v[0] != 0);
                if (halted(self) || entries_ != entry) return false;
                break;
        }
    }
    return !halted(self);
}

// Transitions from any state are tried before those of the current one, each group in list order.
// A comparison does not lead into the state already playing: it stays true from step to step and
// would restart that state at time 0 each frame. A trigger may, as the move uses it up.
const AnimTransition* Animator::transitionDue() const {
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& t : bound_->transitions) {
            if (t.from != (pass == 0 ? AnimTransition::kAny : state_)) continue;
            bool go = t.condition == AnimTransition::Condition::Trigger
                          ? triggers_[size_t(t.input)] != 0
                          : t.to != state_ && t.holds(integers_[size_t(t.input)]);
            if (go) return &t;
        }
    }
    return nullptr;
}

Wake Animator::nextWake() const {
    if (controller.controller != bound_) return Wake::now();  // a new controller to take
    if (!bound_) return Wake::never();                        // stands still without one
    if (state_ < 0 || entryEventsPending_ || transitionDue()) return Wake::now();
    if (ended_) return Wake::never();
    return runsUnscaled() || engine().time().timeScale > 0 ? Wake::now() : Wake::never();
}

bool Animator::takeTransition(const ObjectRef& self) {
    auto ctrl = bound_;
    const AnimTransition* pick = transitionDue();
    if (!pick) return true;
    // Used up before enter(), whose activations may set the same trigger again; clearing it
    // afterwards would lose that new request.
    if (pick->condition == AnimTransition::Condition::Trigger) triggers_[size_t(pick->input)] = 0;
    return enter(pick->to) && !halted(self);
}

// A worked loop: length 1, time_ 0.9 and dt 0.3 give now = 1.2. The values at 1 are written,
// events in (0.9, 1] fire, now drops to 0.2, the time-0 events fire, then the values at 0.2 are
// written and (0, 0.2] fires. Without loop, time stops at the length and at most one next state is
// entered per step, so zero-length states linked in a ring cannot spin here.
bool Animator::advance(const ObjectRef& self, float dt) {
    if (ended_ || state_ < 0) return true;
    auto ctrl = bound_;
    const AnimState& st = ctrl->states[size_t(state_)];
    float prev = time_;
    float now = time_ + dt;
    if (st.loop) {
        for (int rounds = 0; now >= st.length - kEpsilon; ++rounds) {
            if (rounds == kMaxRoundsPerStep) {
                now = std::fmod(now, st.length);
                break;
            }
            time_ = st.length;
            if (!apply(self, st.length) || !fireEvents(self, prev, st.length)) return false;
            // The epsilon can end a round with now a hair short of the length, which would leave a
            // negative time.
            now = std::max(0.f, now - st.length);
            prev = 0;
            time_ = 0;
            if (!fireEvents(self, -1, 0)) return false;
        }
        time_ = now;
        return apply(self, now) && fireEvents(self, prev, now);
    }
    const bool ends = now >= st.length - kEpsilon;
    if (ends) now = st.length;
    time_ = now;
    if (!apply(self, now) || !fireEvents(self, prev, now)) return false;
    if (!ends) return true;
    ended_ = true;
    if (st.next < 0) return true;
    if (!enter(st.next)) return false;
    // The step is already past its own entry-event check, so these fire here; leaving the flag set
    // would fire them again next step.
    entryEventsPending_ = false;
    return fireEvents(self, -1, 0);
}

// ---------------------------------------------------------------- events

bool Animator::fireEvents(const ObjectRef& self, float from, float to) {
    if (state_ < 0) return false;
    auto ctrl = bound_;
    const auto entry = entries_;
    const int state = state_;
    const AnimState& st = ctrl->states[size_t(state)];
    // For a step from 0.50 to 0.52, an event at 0.520005 fires now, being within 0.52001, and the
    // next window starts past 0.52001 and leaves it out.
    for (size_t i = 0; i < st.events.size(); ++i) {
        const AnimEvent& e = st.events[i];
        // Windows (from, to] shifted by the same epsilon, so that they join
        // without a gap or an overlap from one step to the next.
        bool due = from < 0 ? e.time <= kEpsilon : e.time > from + kEpsilon && e.time <= to + kEpsilon;
        if (!due) continue;
        fire(self, e, state, int(i));
        if (halted(self) || entries_ != entry) return false;
    }
    return true;
}

// With a component name the event goes to that component alone; without one, to each component
// that has the method, until a handler deactivates the object. A handler that merely changes state
// does not stop the others: fireEvents() notices the new entry after they have run.
void Animator::fire(const ObjectRef& self, const AnimEvent& e, int state, int index) {
    GameObject& o = gameObject();
    std::string name = e.component.empty() ? e.method : e.component + "." + e.method;
    std::string where = "Animator on " + o.path() + ": " + bound_->displayPath + ", state \"" +
                        bound_->states[size_t(state)].name + "\": event " + name;
    if (!e.component.empty()) {
        Component* c = o.getComponent(e.component);
        if (!c) return warnOnce(warnedEvents_, state, index, where + ": no " + e.component + " on the object");
        if (!c->hasMethod(e.method))
            return warnOnce(warnedEvents_, state, index, where + ": " + e.component + " has no such method");
        c->call(e.method, e.arg);
        return;
    }
    // A handler may add components: walk the list as it was.
    std::vector<Component*> comps;
    for (auto& c : o.components()) comps.push_back(c.get());
    bool found = false;
    for (Component* c : comps) {
        if (halted(self)) return;
        if (!c->hasMethod(e.method)) continue;
        found = true;
        c->call(e.method, e.arg);
    }
    if (!found) warnOnce(warnedEvents_, state, index, where + ": no component on the object has it");
}

// ---------------------------------------------------------------- binding

void Animator::fields(Binder& b) {
    b.field("controller", controller);
    b.field("unscaled", unscaled);
    // Read back by the dump; what content writes here is not used.
    std::string state = currentState();
    float t = time_;
    b.field("state", state);
    b.field("stateTime", t);
}

void Animator::methods(Methods& m) {
    m.method("SetTrigger", &Animator::setTrigger);
    m.method("play", &Animator::play);
}

}  // namespace cf
