// The animator on small scenes built in code, stepped with an injected delta.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"

using namespace cf;

namespace {

// Runs animators inside a real Engine and checks what they do to their objects frame by frame. A
// test passes JSON text to make, which attaches a recording listener and an animator, lets the
// test add children, and then wakes the object, so the default state is entered before the first
// frame. Steps are a fixed 1/60 s, so frame counts stand for moments: 30 frames are 0.5 s. Results
// are read from the listeners' records, the animator's state and time, the values that tracks
// write, and the engine's log lines.
constexpr double kFrame = 1.0 / 60.0;

// Methods that animation events call; records each call.
class Listener : public Component {
    CF_COMPONENT(Listener)
    // Shared, so that a test can read it after the object is gone.
    std::shared_ptr<std::vector<std::string>> log = std::make_shared<std::vector<std::string>>();
    const std::vector<std::string>& calls() const { return *log; }
    // Events find methods by the names given here, not by the C++ names: "END" reaches end().
    // Renaming one means changing the JSON in the tests too.
    void methods(Methods& m) override {
        m.method("END", &Listener::end);
        m.method("Note", &Listener::note);
        m.method("Count", &Listener::count);
        m.method("Hide", &Listener::hide);
        m.method("Kill", &Listener::kill);
    }
    void end() { log->push_back("END"); }
    void note(std::string s) { log->push_back("Note:" + s); }
    void count(int n) { log->push_back("Count:" + std::to_string(n)); }
    // Switches off its own object while the animator is still in the middle of calling events.
    void hide() {
        log->push_back("Hide");
        gameObject().setActive(false);
    }
    // Records first, then asks for the destruction of the object that holds this very listener.
    void kill() {
        log->push_back("Kill");
        engine().destroy(&gameObject());
    }
    // Counts whole entries, so a call with an argument must be asked for with it, as in
    // "Note:half".
    long times(const std::string& call) const { return std::count(log->begin(), log->end(), call); }
};

// A second component with a method of the same name.
class OtherListener : public Component {
    CF_COMPONENT(OtherListener)
    std::vector<std::string> calls;
    void methods(Methods& m) override { m.method("Note", &OtherListener::note); }
    void note(std::string s) { calls.push_back("Note:" + s); }
};

// A fault in a test's JSON throws ContentError here, so the test fails instead of running with
// half a controller.
std::shared_ptr<const AnimatorController> controllerFrom(const char* text) {
    return parseController(nlohmann::json::parse(text), "anim/test.json");
}

class AnimatorScene : public ::testing::Test {
protected:
    Engine e;

    // An object with a listener and an animator playing `controllerJson`;
    // `setup` adds children before the object wakes.
    struct Animated {
        // Plain pointers into the scene, which do not keep anything alive. After an event has
        // destroyed the object they must not be followed.
        GameObject* object;
        Listener* listener;
        Animator* animator;
    };
    // The order matters: the controller is set and the children exist before wake, because waking
    // enters the default state and writes its time-0 values to the track targets.
    Animated make(const char* controllerJson, const std::string& name = "A",
                  const std::function<void(GameObject*)>& setup = {}) {
        GameObject* o = e.createObject(name);
        auto* l = static_cast<Listener*>(o->attach(std::make_unique<Listener>(), false));
        auto a = std::make_unique<Animator>();
        a->controller.path = "anim/test.json";
        a->controller.controller = controllerFrom(controllerJson);
        auto* anim = static_cast<Animator*>(o->attach(std::move(a), false));
        // Calling an empty std::function throws, and most tests pass no setup.
        if (setup) setup(o);
        e.wake(o);
        return {o, l, anim};
    }
    void frames(int n, double dt = kFrame) {
        for (int i = 0; i < n; ++i) e.frame(dt);
    }
};

// The end event is listed before the one at 0.5, yet "half" must be called first. One event names
// its component type and the other does not.
const char* kFadeOut = R"({
  "states": [
    {"name": "fade", "length": 1,
     "events": [{"time": 1, "method": "Listener.END"}, {"time": 0.5, "method": "Note", "arg": "half"}]}
  ]
})";

}  // namespace

// ---------------------------------------------------------------- events

TEST_F(AnimatorScene, EndEventFiresExactlyOnceWhenTheStateEnds) {
    auto a = make(kFadeOut);
    // 59 steps reach about 0.983 s: past the event at 0.5, just short of the one at 1.
    frames(59);
    EXPECT_EQ(a.listener->times("END"), 0);
    EXPECT_EQ(a.listener->times("Note:half"), 1);
    frames(1);  // sixty steps of 1/60 s end a one-second state
    EXPECT_EQ(a.listener->times("END"), 1);
    // Two more seconds show that a state with neither loop nor next stays where it ended, with its
    // time held at 1, and does not fire again.
    frames(120);
    EXPECT_EQ(a.listener->calls(), (std::vector<std::string>{"Note:half", "END"}));
    EXPECT_EQ(a.animator->currentState(), "fade");
    EXPECT_FLOAT_EQ(a.animator->stateTime(), 1.f);
}

TEST_F(AnimatorScene, LoopingStateFiresItsEndEventEveryRound) {
    auto a = make(R"({"states": [{"name": "pulse", "length": 0.5, "loop": true,
                                  "events": [{"time": 0.5, "method": "END"}]}]})");
    // 90 frames are three rounds of 30. The time must have wrapped to about 0, so rounding in the
    // summed steps may not leave it just below 0.5.
    frames(90);  // 1.5 s
    EXPECT_EQ(a.listener->times("END"), 3);
    EXPECT_NEAR(a.animator->stateTime(), 0.f, 1e-4);
}

TEST_F(AnimatorScene, EnteredStateFiresItsTimeZeroEventsAndNextFollowsTheEnd) {
    auto a = make(R"({"states": [
        {"name": "intro", "length": 0.5, "next": "idle",
         "events": [{"time": 0, "method": "Note", "arg": "intro"}, {"time": 0.5, "method": "Note", "arg": "intro-end"}]},
        {"name": "idle", "events": [{"time": 0, "method": "Note", "arg": "idle"}]}]})");
    // The time-0 event has been called once by now: entering the state and running its first frame
    // must not both fire it.
    frames(1);
    EXPECT_EQ(a.listener->calls(), (std::vector<std::string>{"Note:intro"}));
    // Frame 30 reaches 0.5 s. The end event and the move to "idle" both belong to that frame.
    frames(29);
    EXPECT_EQ(a.animator->currentState(), "idle");
    // "idle" has no length, so its time-0 event comes once on entry and is not repeated while the
    // state lasts.
    frames(30);
    EXPECT_EQ(a.listener->calls(), (std::vector<std::string>{"Note:intro", "Note:intro-end", "Note:idle"}));
}

TEST_F(AnimatorScene, EventWithoutTypeCallsEveryComponentThatHasItWithItsArgument) {
    // Filled in by the setup function, which runs inside make, so it is valid as soon as make
    // returns.
    OtherListener* other = nullptr;
    auto a = make(R"({"states": [{"name": "s", "length": 0.1,
                                  "events": [{"time": 0.1, "method": "Note", "arg": "x"},
                                             {"time": 0.1, "method": "Listener.Count", "arg": 3}]}]})",
                  "A", [&](GameObject* o) {
                      other = static_cast<OtherListener*>(o->attach(std::make_unique<OtherListener>(), false));
                  });
    // The events at 0.1 s fall due at frame 6. Both have the same time and are called in the order
    // listed.
    frames(10);
    EXPECT_EQ(a.listener->calls(), (std::vector<std::string>{"Note:x", "Count:3"}));
    EXPECT_EQ(other->calls, (std::vector<std::string>{"Note:x"}));
}

// An event that hides or destroys its own object ends the step: the events
// after it in the same step must not run on a dead object.
TEST_F(AnimatorScene, EventThatHidesOrDestroysItsObjectStopsTheStep) {
    for (const char* method : {"Hide", "Kill"}) {
        SCOPED_TRACE(method);
        std::string json =
            std::string(R"({"states": [{"name": "s", "length": 0.5, "events": [{"time": 0.5, "method": ")") + method +
            R"("}, {"time": 0.5, "method": "Listener.END"}]}]})";
        // Both rounds share one engine, so the object hidden in the first is still there,
        // inactive, during the second.
        auto a = make(json.c_str(), method);
        // Copies the shared pointer before stepping: "Kill" destroys the listener, and a.listener
        // can no longer be used to reach the log.
        auto log = a.listener->log;
        // Frame 30 reaches both events; the ten frames after it would reveal a late call of END.
        frames(40);
        EXPECT_EQ(*log, (std::vector<std::string>{method}));
    }
}

TEST_F(AnimatorScene, EventNamingNoMethodLogsOnce) {
    auto a = make(R"({"states": [{"name": "s", "length": 0.1, "loop": true,
                                  "events": [{"time": 0.1, "method": "Listener.NOPE"}]}]})");
    // One second of a 0.1 s loop comes to the event again and again, so logging at each try would
    // give about ten lines.
    frames(60);
    // Looks only for the method's name, so the rest of the message can be reworded freely.
    auto lines = std::count_if(e.logLines().begin(), e.logLines().end(),
                               [](const std::string& l) { return l.find("NOPE") != std::string::npos; });
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(a.listener->calls().empty());
}

// ---------------------------------------------------------------- time

TEST_F(AnimatorScene, UnscaledControllerFinishesAtTimeScaleZeroWhileScaledStandsStill) {
    const char* unscaledJson = R"({"unscaled": true, "states": [{"name": "close", "length": 0.5,
                                   "events": [{"time": 0.5, "method": "END"}]}]})";
    const char* scaledJson = R"({"states": [{"name": "close", "length": 0.5,
                                 "events": [{"time": 0.5, "method": "END"}]}]})";
    auto byController = make(unscaledJson, "ByController");
    auto scaled = make(scaledJson, "Scaled");
    auto byField = make(scaledJson, "ByField");
    // Set on the component after waking, while its controller is still a scaled one: the field
    // alone must be enough.
    byField.animator->unscaled = true;
    e.time().timeScale = 0;
    // One second of real time, twice the state's length, while scaled time stands still.
    frames(60);
    EXPECT_EQ(byController.listener->times("END"), 1);
    EXPECT_TRUE(byController.animator->unscaled);  // what the dump shows
    EXPECT_EQ(byField.listener->times("END"), 1);
    EXPECT_EQ(scaled.listener->times("END"), 0);
    EXPECT_FLOAT_EQ(scaled.animator->stateTime(), 0.f);
    e.time().timeScale = 1;
    // 30 frames are exactly the 0.5 s the state needs, counted from when time runs again.
    frames(30);
    EXPECT_EQ(scaled.listener->times("END"), 1);
}

// ---------------------------------------------------------------- triggers and parameters

const char* kPanel = R"({
  "triggers": ["open", "close"],
  "states": [{"name": "idle"}, {"name": "open", "length": 0.3}, {"name": "closed"}],
  "transitions": [
    {"from": "any", "to": "open", "trigger": "open"},
    {"from": "open", "to": "closed", "trigger": "close"}
  ]
})";

TEST_F(AnimatorScene, TriggerMovesBetweenStatesAndWaitsUntilATransitionUsesIt) {
    auto a = make(kPanel);
    frames(1);
    EXPECT_EQ(a.animator->currentState(), "idle");
    a.animator->setTrigger("close");  // nothing leaves idle on "close": it waits
    frames(3);
    EXPECT_EQ(a.animator->currentState(), "idle");
    EXPECT_TRUE(a.animator->isTriggerSet("close"));
    // Sets the trigger through the method's registered name instead of the C++ function.
    EXPECT_TRUE(a.animator->call("SetTrigger", std::string("open")));
    // Both triggers are set now, but the frame takes only the step to "open"; "close" has to wait
    // for the next one.
    frames(1);
    EXPECT_EQ(a.animator->currentState(), "open");
    frames(1);  // the waiting "close" is used now
    EXPECT_EQ(a.animator->currentState(), "closed");
    EXPECT_FALSE(a.animator->isTriggerSet("close"));
}

TEST_F(AnimatorScene, UnknownTriggerIsIgnoredQuietly) {
    auto a = make(kPanel);
    frames(1);
    // Taken after the first frame, so that only lines logged because of the unknown names would
    // make a difference.
    size_t logged = e.logLines().size();
    a.animator->setTrigger("opne");
    // True says that the method SetTrigger was found, not that the trigger exists.
    EXPECT_TRUE(a.animator->call("SetTrigger", std::string("nothing")));
    frames(5);
    EXPECT_EQ(a.animator->currentState(), "idle");
    EXPECT_EQ(e.logLines().size(), logged);
}

// A trigger fired at a hidden object must not replay when it is shown again
// (the pad fires "end" on all nine marks, shown or not).
TEST_F(AnimatorScene, TriggerFiredWhileInactiveIsDroppedAndActivationRestartsTheDefaultState) {
    auto a = make(kPanel);
    a.animator->setTrigger("open");
    frames(5);
    EXPECT_EQ(a.animator->currentState(), "open");
    a.object->setActive(false);
    // Set while the object is off, so it must be gone once the object is on again.
    a.animator->setTrigger("open");
    a.object->setActive(true);
    // Checked before any frame: activation itself goes back to the default state, which is the
    // first one listed, as kPanel names none.
    EXPECT_EQ(a.animator->currentState(), "idle");
    // More frames make sure that the trigger was dropped and was not merely waiting.
    frames(5);
    EXPECT_EQ(a.animator->currentState(), "idle");
}

TEST_F(AnimatorScene, PlayJumpsToAStateAtTimeZero) {
    auto a = make(kPanel);
    frames(2);
    // No transition leads from "idle" to "closed"; play needs none and changes the state within
    // the call.
    EXPECT_TRUE(a.animator->call("play", std::string("closed")));
    EXPECT_EQ(a.animator->currentState(), "closed");
    EXPECT_FLOAT_EQ(a.animator->stateTime(), 0.f);
}

TEST_F(AnimatorScene, IntegerParameterChoosesTheStateWithoutRestartingIt) {
    auto a = make(R"({
      "parameters": [{"name": "cmb", "default": 0}],
      "states": [{"name": "none"}, {"name": "cmb1", "length": 2, "loop": true}, {"name": "high", "length": 2, "loop": true}],
      "transitions": [
        {"from": "any", "to": "cmb1", "int": "cmb", "equals": 1},
        {"from": "cmb1", "to": "high", "int": "cmb", "greater": 4}
      ]
    })");
    frames(3);
    EXPECT_EQ(a.animator->currentState(), "none");
    a.animator->setInteger("cmb", 1);
    EXPECT_EQ(a.animator->getInteger("cmb"), 1);
    // The transition is taken before time moves on, so the frame that enters "cmb1" counts in
    // full: ten frames give 10/60 s, not 9/60.
    frames(10);
    EXPECT_EQ(a.animator->currentState(), "cmb1");
    // Entered once, then carried on: the condition still holds every frame.
    EXPECT_NEAR(a.animator->stateTime(), 10 * kFrame, 1e-4);
    // 5 is above 4 and no longer equals 1, so only the transition to "high" applies.
    a.animator->setInteger("cmb", 5);
    frames(1);
    EXPECT_EQ(a.animator->currentState(), "high");
    a.animator->setInteger("nothing", 3);  // unknown: ignored
    // An unknown parameter reads as 0, and the call above did not create it.
    EXPECT_EQ(a.animator->getInteger("nothing"), 0);
}

// ---------------------------------------------------------------- tracks

TEST_F(AnimatorScene, TracksBlendBetweenKeysAndHoldOutsideThem) {
    Image* image = nullptr;
    GameObject* child = nullptr;
    auto a = make(R"({"states": [{"name": "s", "length": 1, "tracks": [
        {"property": "alpha", "keys": [[0, 0], [1, 1]]},
        {"target": "Panel/Cell", "property": "position", "keys": [[0, [0, 0]], [1, [100, -50]]]},
        {"target": "Panel/Cell", "property": "color", "keys": [[0, "#000000FF"], [1, "#FF000080"]]},
        {"target": "Panel/Cell", "property": "scale", "keys": [[0, [1, 1]], [1, [3, 2]]]},
        {"target": "Panel", "property": "rotation", "keys": [[0.5, 0], [1, 90]]}
    ]}]})",
                  "A", [&](GameObject* o) {
                      GameObject* panel = e.createObject("Panel", o);
                      child = e.createObject("Cell", panel);
                      image = static_cast<Image*>(child->attach(std::make_unique<Image>(), false));
                  });
    // Time-0 values are written on activation, before any frame.
    EXPECT_FLOAT_EQ(a.object->transform.alpha, 0.f);
    // Before its first key at 0.5 a track holds that key's value, here a rotation of 0.
    frames(15);  // 0.25 s: before the rotation's first key
    EXPECT_NEAR(a.object->find("Panel")->transform.rotation, 0.f, 1e-3);
    // Halfway: x goes from 0 to 100 and gives 50, y from 0 to -50 gives -25, and scale from (1, 1)
    // to (3, 2) gives (2, 1.5).
    frames(15);  // 0.5 s
    EXPECT_NEAR(a.object->transform.alpha, 0.5f, 1e-3);
    EXPECT_NEAR(child->transform.anchoredPosition.x, 50.f, 1e-2);
    EXPECT_NEAR(child->transform.anchoredPosition.y, -25.f, 1e-2);
    EXPECT_NEAR(image->color.r, 0.5f, 1e-3);
    EXPECT_NEAR(image->color.g, 0.f, 1e-3);
    // Alpha runs from FF, which is 1, to hex 80, which is 128/255, so its middle is about 0.751.
    EXPECT_NEAR(image->color.a, (1.f + 128 / 255.f) / 2, 1e-3);
    EXPECT_NEAR(child->transform.scale.x, 2.f, 1e-3);
    EXPECT_NEAR(child->transform.scale.y, 1.5f, 1e-3);
    // 0.75 s is halfway between the rotation keys at 0.5 and 1, not three quarters of the way from
    // 0 to 90.
    frames(15);  // 0.75 s
    EXPECT_NEAR(a.object->find("Panel")->transform.rotation, 45.f, 1e-2);
    frames(60);  // past the end: the last keys hold
    EXPECT_FLOAT_EQ(a.object->transform.alpha, 1.f);
    EXPECT_FLOAT_EQ(child->transform.anchoredPosition.x, 100.f);
    EXPECT_FLOAT_EQ(a.object->find("Panel")->transform.rotation, 90.f);
}

TEST_F(AnimatorScene, ActiveKeysAreStepsOnTheirTimes) {
    GameObject* vfx = nullptr;
    make(R"({"states": [{"name": "s", "length": 1, "tracks": [
        {"target": "VFX", "property": "active", "keys": [[0, false], [0.5, true], [0.8, false]]}]}]})",
         "A", [&](GameObject* o) { vfx = e.createObject("VFX", o); });
    // The key at time 0 is applied on waking. The track must still reach its target afterwards,
    // although that object is now inactive.
    EXPECT_FALSE(vfx->activeSelf());
    frames(29);
    EXPECT_FALSE(vfx->activeSelf());
    frames(1);  // 0.5 s
    EXPECT_TRUE(vfx->activeSelf());
    // 47 frames are about 0.783 s, the last frame before the key at 0.8.
    frames(17);
    EXPECT_TRUE(vfx->activeSelf());
    frames(1);  // 0.8 s
    EXPECT_FALSE(vfx->activeSelf());
}

TEST_F(AnimatorScene, TrackWithAMissingTargetLogsOnceAndTheOthersStillPlay) {
    auto a = make(R"({"states": [{"name": "s", "length": 0.5, "loop": true, "tracks": [
        {"target": "VFX/Cell3", "property": "alpha", "keys": [[0, 0], [0.5, 1]]},
        {"property": "alpha", "keys": [[0, 0], [0.5, 1]]}]}]})");
    frames(15);
    a.animator->play("s");  // entering again looks the targets up again
    // Play set the time back to 0, so alpha is 0.25 / 0.5 = 0.5; without that, 30 frames would
    // have ended the round.
    frames(15);
    auto lines = std::count_if(e.logLines().begin(), e.logLines().end(),
                               [](const std::string& l) { return l.find("VFX/Cell3") != std::string::npos; });
    // The state was entered twice and the target was missing both times, but only one line may be
    // logged.
    EXPECT_EQ(lines, 1);
    EXPECT_NEAR(a.object->transform.alpha, 15 * kFrame / 0.5, 1e-3);
}
