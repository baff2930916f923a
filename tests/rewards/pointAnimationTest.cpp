// pointAnimation starts its element's animation at once or after its delay,
// and a looping one again 0.1 s after each end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../play/PlayScene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "rewards/pointAnimation.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {

// "start" plays a short state whose end calls pointAnimation.end; "end"
// goes back to rest.
const char* kItem = R"({
  "defaultState": "rest",
  "triggers": ["start", "end"],
  "states": [
    {"name": "rest"},
    {"name": "playing", "length": 0.5, "next": "done",
     "events": [{"time": 0.5, "method": "pointAnimation.end"}]},
    {"name": "done"}
  ],
  "transitions": [
    {"from": "rest", "to": "playing", "trigger": "start"},
    {"from": "done", "to": "rest", "trigger": "end"}
  ]
})";

struct Item {
    Engine e;
    Animator* anim = nullptr;
    pointAnimation* item = nullptr;
    Item(bool playOnAwake, float time, bool loop) {
        GameObject* o = e.createObject("Item");
        auto a = std::make_unique<Animator>();
        a->controller.path = "anim/item.json";
        a->controller.controller = parseController(nlohmann::json::parse(kItem), "anim/item.json");
        anim = static_cast<Animator*>(o->attach(std::move(a), false));
        auto p = std::make_unique<pointAnimation>();
        p->playOnAwake = playOnAwake;
        p->time = time;
        p->loop = loop;
        p->anim = anim;
        item = static_cast<pointAnimation*>(o->attach(std::move(p), false));
        e.wake(o);
    }
    void seconds(double s) {
        for (int i = 0; i < int(s * 60 + 0.5); ++i) e.frame(kFrame);
    }
};

}  // namespace

TEST(PointAnimation, PlaysAtOnceOrAfterItsDelay) {
    Item now(true, 5, false);
    now.seconds(0.1);
    EXPECT_EQ(now.anim->currentState(), "playing");

    Item later(false, 1, false);
    later.seconds(0.9);
    EXPECT_EQ(later.anim->currentState(), "rest");
    later.seconds(0.2);
    EXPECT_EQ(later.anim->currentState(), "playing");
    later.seconds(1);  // ended, and stays at rest
    EXPECT_EQ(later.anim->currentState(), "rest");
    later.seconds(2);
    EXPECT_EQ(later.anim->currentState(), "rest");
}

TEST(PointAnimation, ALoopStartsAgainATenthOfASecondAfterEachEnd) {
    Item looping(true, 0, true);
    looping.seconds(0.55);  // the first round ended at 0.5 s
    EXPECT_EQ(looping.anim->currentState(), "rest");
    looping.seconds(0.1);
    EXPECT_EQ(looping.anim->currentState(), "playing");
    // Initialize() again (the menu showing the item) restarts it as well.
    looping.seconds(0.5);
    EXPECT_EQ(looping.anim->currentState(), "rest");
    looping.item->Initialize();
    looping.seconds(1.0 / 30);
    EXPECT_EQ(looping.anim->currentState(), "playing");
}
