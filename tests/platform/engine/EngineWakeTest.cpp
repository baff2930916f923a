// When the engine next needs a frame of its own accord (the desktop window
// sleeps until then), and the clocks after a span slept through.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/physics/TriggerArea.h"

using namespace cf;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kSettleFrames = 30;  // half a second: whatever a set-up starts has settled

// Takes part in the update pass without saying when it could wait.
class Polls : public Component {
    CF_COMPONENT(Polls)
    void update() override {}
};

// Takes part in the update pass and can wait until `until`.
class WaitsUntil : public Component {
    CF_COMPONENT(WaitsUntil)
    Wake until = Wake::never();
    void update() override {}
    Wake nextWake() const override { return until; }
};

// A target for delayed calls and sequences.
class Timer : public Component {
    CF_COMPONENT(Timer)
    int rings = 0;
    void methods(Methods& m) override { m.method("Ring", &Timer::ring); }
    void ring() { ++rings; }
};

// Counts fixed steps; never needs a frame for them.
class FixedCounter : public Component {
    CF_COMPONENT(FixedCounter)
    int steps = 0;
    void fixedUpdate() override { ++steps; }
    Wake nextWake() const override { return Wake::never(); }
};

Sequence waitUnscaled(float s) { co_await unscaledSeconds(s); }
Sequence waitFrames() {
    for (;;) co_await nextFrame();
}

std::shared_ptr<const AnimatorController> controller(const char* text) {
    return parseController(nlohmann::json::parse(text), "anim/test.json");
}

Animator* animate(Engine& e, const char* controllerJson) {
    GameObject* o = e.createObject("animated");
    auto a = std::make_unique<Animator>();
    a->controller.controller = controller(controllerJson);
    auto* anim = static_cast<Animator*>(o->attach(std::move(a), false));
    e.wake(o);
    return anim;
}

const char* kShortFade = R"({"states": [{"name": "fade", "length": 0.1}]})";
const char* kPulse = R"({"states": [{"name": "pulse", "length": 0.5, "loop": true}]})";
const char* kShown = R"({"states": [{"name": "hidden"}, {"name": "shown", "length": 0.2}],
                         "triggers": ["show"],
                         "transitions": [{"from": "hidden", "to": "shown", "trigger": "show"}]})";

Timer* timer(Engine& e) { return e.createObject("timer")->addComponent<Timer>(); }

GameObject* area(Engine& e, const std::string& name, Vec2 at) {
    GameObject* o = e.createObject(name);
    o->setSize({10, 10});
    o->setPosition(at);
    o->addComponent<TriggerArea>();
    return o;
}

enum class Expect { Now, Never, At };

}  // namespace

TEST(EngineWake, IsAtOnceWhileAnythingMayChangeOnItsOwnElseTheEarliestDueCall) {
    struct Case {
        const char* what;
        std::function<void(Engine&)> setup;  // then kSettleFrames frames
        std::function<void(Engine&)> after;  // between the last frame and the question
        Expect expect;
        double in = 0;  // for At: unscaled seconds after the set-up
    };
    // clang-format off
    const Case cases[] = {
        {"nothing at all", [](Engine&) {}, {}, Expect::Never},
        {"an update that does not say it can wait", [](Engine& e) { e.createObject("p")->addComponent<Polls>(); }, {},
         Expect::Now},
        {"the same, disabled", [](Engine& e) { e.createObject("p")->addComponent<Polls>()->enabled = false; }, {},
         Expect::Never},
        {"the same, on an inactive object",
         [](Engine& e) {
             GameObject* o = e.createObject("p");
             o->addComponent<Polls>();
             o->setActive(false);
         },
         {}, Expect::Never},
        {"an update that waits until 7 s",
         [](Engine& e) {
             e.createObject("w")->addComponent<WaitsUntil>()->until = Wake::atUnscaled(e.time().unscaledTime + 7);
         }, {},
         Expect::At, 7},
        {"a delayed call in 2 s", [](Engine& e) { timer(e)->invoke("Ring", 2); }, {}, Expect::At, 2},
        {"the same at half speed",
         [](Engine& e) {
             e.time().timeScale = 0.5f;
             timer(e)->invoke("Ring", 2);
         },
         {}, Expect::At, 4},
        {"paused, a delayed call in scaled time",
         [](Engine& e) {
             e.time().timeScale = 0;
             timer(e)->invoke("Ring", 2);
         },
         {}, Expect::Never},
        {"paused, a sequence waiting 3 s of real time",
         [](Engine& e) {
             e.time().timeScale = 0;
             Timer* t = timer(e);
             t->invoke("Ring", 1);
             t->startSequence(waitUnscaled(3));
         },
         {}, Expect::At, 3},
        {"a sequence waiting for the next frame", [](Engine& e) { timer(e)->startSequence(waitFrames()); }, {},
         Expect::Now},
        {"a running animator", [](Engine& e) { animate(e, kPulse); }, {}, Expect::Now},
        {"an animator whose state has ended", [](Engine& e) { animate(e, kShortFade); }, {}, Expect::Never},
        {"a scaled animator while paused",
         [](Engine& e) {
             e.time().timeScale = 0;
             animate(e, kPulse);
         },
         {}, Expect::Never},
        {"an animator with a trigger set", [](Engine& e) { animate(e, kShown); },
         [](Engine& e) { e.findByPath("animated")->getComponent<Animator>()->setTrigger("show"); }, Expect::Now},
        {"an object waiting for destruction", [](Engine& e) { e.createObject("doomed"); },
         [](Engine& e) { e.destroy(e.findByPath("doomed")); }, Expect::Now},
        {"a key held down", [](Engine& e) { e.input().keyDown("a"); }, {}, Expect::Now},
        {"a fixed step that can wait, paused", [](Engine& e) {
             e.time().timeScale = 0;
             e.createObject("f")->addComponent<FixedCounter>();
         },
         {}, Expect::Never},
        {"trigger areas standing still",
         [](Engine& e) {
             area(e, "a", {0, 0});
             area(e, "b", {100, 0});
         },
         {}, Expect::Never},
        {"a trigger area moved since the last fixed step",
         [](Engine& e) {
             area(e, "a", {0, 0});
             area(e, "b", {100, 0});
         },
         [](Engine& e) { e.findByPath("b")->setPosition({5, 0}); }, Expect::Now},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine e;
        e.frame(kFrame);
        const double setupAt = e.time().unscaledTime;
        c.setup(e);
        for (int i = 0; i < kSettleFrames; ++i) e.frame(kFrame);
        if (c.after) c.after(e);
        std::string why;
        const Wake w = e.nextWake(&why);
        switch (c.expect) {
            case Expect::Now: EXPECT_TRUE(w.isDue(e.time().unscaledTime)) << w.at; break;
            case Expect::Never: EXPECT_TRUE(w.isNever()) << w.at << ", awake by " << why; break;
            case Expect::At: EXPECT_NEAR(w.at, setupAt + c.in, 1e-4) << why; break;
        }
    }
}

// Slept through up to a due call, the clocks move on by the whole span and
// the waking frame is an ordinary one: the call runs, the frame's own delta
// stays one frame, and the span's fixed steps are not replayed.
TEST(EngineWake, AfterASpanSleptThroughTheClocksMoveOnAndTheFrameStaysShort) {
    Engine e;
    e.time().timeScale = 0.5f;
    Timer* t = timer(e);
    auto* fixed = e.createObject("f")->addComponent<FixedCounter>();
    t->invoke("Ring", 3);  // 6 s of real time at half speed
    for (int i = 0; i < kSettleFrames; ++i) e.frame(kFrame);
    const double u0 = e.time().unscaledTime, s0 = e.time().time;
    const Wake w = e.nextWake();
    ASSERT_FALSE(w.isDue(u0));
    const int stepsBefore = fixed->steps;

    e.passIdleTime(w.at - u0 - kFrame);
    e.frame(kFrame);
    EXPECT_EQ(t->rings, 1);
    EXPECT_NEAR(e.time().unscaledTime, w.at, 1e-9);
    EXPECT_NEAR(e.time().time - s0, (w.at - u0) * 0.5, 1e-6);
    EXPECT_NEAR(e.time().deltaTime, kFrame * 0.5, 1e-6);
    EXPECT_LE(fixed->steps - stepsBefore, 1);
    // The fixed clock kept its cadence: steps go on as before.
    for (int i = 0; i < 60; ++i) e.frame(kFrame);
    EXPECT_NEAR(e.time().fixedTime, e.time().time, e.time().fixedDeltaTime);
}
