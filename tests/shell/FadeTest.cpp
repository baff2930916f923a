// The scene fade: fade-in on entering, fade-out before the next scene, as
// the game's own fade template makes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Wiring.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentTemplate.h"
#include "shell/fadeManager.h"

using namespace cf;
using namespace cf::game;

namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFadeFrames = 21;  // 0.35 s

struct FadeSettings {
    bool fadeIn = true;
    bool fadeOut = true;
    bool animated = true;
};

// The fade template every scene places, with its settings.
void buildFade(Engine& e, const TemplateRef& fade, FadeSettings s) {
    GameObject* copy = e.instantiate(fade, nullptr);
    auto* manager = copy->getComponent<fadeManager>();
    manager->fadeIn = s.fadeIn;
    manager->fadeOut = s.fadeOut;
    if (!s.animated) manager->anim.reset();
}

class Fade : public testing::Test {
protected:
    // Scene "A" has the fade; "B" and "C" note that they were entered.
    void enter(FadeSettings s) {
        auto scenes = std::make_shared<CodeScenes>();
        TemplateRef fade = loadTemplate(CUBEFILL_SOURCE_CONTENT, makeRegistry(), "templates/Fade.json");
        scenes->add("A", [fade, s](Engine& en) { buildFade(en, fade, s); });
        for (const char* n : {"B", "C"})
            scenes->add(n, [this, n](Engine& en) {
                entered.push_back(n);
                en.createObject(std::string(n) + "Root");
            });
        e.setScenes(scenes);
        e.loadSceneNow("A");
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) e.frame(kFrame);
    }
    fadeManager& manager() { return *e.findByPath("Fade")->getComponent<fadeManager>(); }
    Animator& animator() { return *e.findByPath("Fade")->getComponent<Animator>(); }
    GameObject& cover() { return *e.findByPath("Fade/Cover"); }

    Engine e;
    std::vector<std::string> entered;
};

}  // namespace

TEST_F(Fade, EnteringShowsTheCoverAtOnceThenFadesItOutOfTheWay) {
    enter({});
    // The frame that switched scenes draws before anything starts: it must
    // already be covered, or the new scene would flash up before its fade-in.
    EXPECT_TRUE(cover().activeInHierarchy());
    EXPECT_FLOAT_EQ(cover().transform.alpha, 1.f);
    frames(1);
    EXPECT_EQ(animator().currentState(), "in");
    frames(kFadeFrames / 2);
    EXPECT_GT(cover().transform.alpha, 0.2f);
    EXPECT_LT(cover().transform.alpha, 0.8f);
    frames(kFadeFrames);
    // Gone once faded, so it takes no clicks meant for the scene.
    EXPECT_FALSE(cover().activeInHierarchy());
}

TEST_F(Fade, WithFadeInClearEnteringFiresNoStart) {
    enter({.fadeIn = false});
    frames(1);
    EXPECT_FALSE(animator().isTriggerSet("start"));
    EXPECT_EQ(animator().currentState(), "idle");
    EXPECT_FALSE(cover().activeInHierarchy());
    frames(kFadeFrames);
    EXPECT_EQ(animator().currentState(), "idle");
}

TEST_F(Fade, FadesOutBeforeLoadingAndLoadsWhenTheScreenIsCovered) {
    enter({});
    frames(kFadeFrames + 5);
    manager().loadWithFade("B");
    EXPECT_EQ(manager().Level, "B");
    EXPECT_TRUE(animator().isTriggerSet("load"));
    frames(kFadeFrames - 3);
    // The scene runs on under the fade, with the cover taking the clicks.
    EXPECT_EQ(e.sceneName(), "A");
    EXPECT_TRUE(cover().activeInHierarchy());
    EXPECT_GT(cover().transform.alpha, 0.8f);
    frames(5);
    EXPECT_EQ(entered, (std::vector<std::string>{"B"}));
}

TEST_F(Fade, WithFadeOutClearLoadsAtOnceAndFiresNoTrigger) {
    enter({.fadeOut = false});
    frames(kFadeFrames + 5);
    manager().loadWithFade("B");
    EXPECT_FALSE(animator().isTriggerSet("load"));
    frames(1);
    EXPECT_EQ(entered, (std::vector<std::string>{"B"}));
}

TEST_F(Fade, TheLastOfTwoRequestsWins) {
    enter({});
    frames(kFadeFrames + 5);
    manager().loadWithFade("B");
    frames(kFadeFrames / 2);
    manager().loadWithFade("C");
    frames(3 * kFadeFrames);
    EXPECT_EQ(entered, (std::vector<std::string>{"C"}));
}

TEST_F(Fade, ARequestDuringTheFadeInIsKept) {
    enter({});
    frames(3);
    manager().loadWithFade("B");
    frames(3 * kFadeFrames);
    EXPECT_EQ(entered, (std::vector<std::string>{"B"}));
}

TEST_F(Fade, WithoutItsAnimationTheFadeStillLoadsTheScene) {
    // Nothing would call loadLevel: the player would be stuck in the scene.
    enter({.animated = false});
    manager().loadWithFade("B");
    frames(1);
    EXPECT_EQ(entered, (std::vector<std::string>{"B"}));
}
