// Engine semantics the game relies on, each on a small scene built in code.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Engine.h"
#include "platform/physics/TriggerArea.h"

using namespace cf;

namespace {

using Log = std::vector<std::string>;

// Records each moment it receives, with its object's name.
class Recorder : public Component {
    // The macro leaves the members after it public, which lets makeRecorded set the log from
    // outside.
    CF_COMPONENT(Recorder)
    Log* log = nullptr;
    std::string label() const { return gameObject().name; }
    void add(const std::string& what) {
        if (log) log->push_back(label() + "." + what);
    }
    void awake() override { add("awake"); }
    void start() override { add("start"); }
    void update() override { add("update"); }
    void fixedUpdate() override { add("fixed"); }
    void onTriggerEnter(GameObject& other) override { add("trigger:" + other.name); }
    void methods(Methods& m) override { m.method("Ping", &Recorder::ping); }
    void ping() { add("ping"); }
};

constexpr double kFrame = 1.0 / 60.0;

// The log is set before the recorder is attached, so no moment can pass unrecorded, and the active
// state is set before that, so an inactive object does not awake. Waking is left to the caller,
// through wake() or by instantiating a template.
GameObject* makeRecorded(Engine& e, const std::string& name, Log& log, GameObject* parent = nullptr,
                         bool active = true) {
    GameObject* o = e.createObject(name, parent);
    o->setActive(active);
    auto rec = std::make_unique<Recorder>();
    rec->log = &log;
    o->attach(std::move(rec), false);
    return o;
}

// The arguments are copied into the sequence, but the log is only pointed at and must still exist
// when the wait ends.
Sequence waitThenLog(Log* log, float secs, bool unscaled) {
    if (unscaled) co_await unscaledSeconds(secs);
    else co_await seconds(secs);
    log->push_back("sequence done");
}

// Counts before it first waits, so the counter is already 1 when startSequence returns.
Sequence everyFrame(int* counter) {
    for (;;) {
        ++*counter;
        co_await nextFrame();
    }
}

}  // namespace

// A delay of zero does not mean at once: the call waits for the next frame and runs after that
// frame's update.
TEST(EngineFrame, StartRunsBeforeFirstFixedStepAndUpdateThenCallsThenSequences) {
    Engine e;
    Log log;
    GameObject* a = makeRecorded(e, "A", log);
    e.wake(a);
    auto* rec = a->getComponent<Recorder>();
    rec->invoke("Ping", 0.f);
    e.frame(0.02);  // exactly one fixed step
    EXPECT_EQ(log, (Log{"A.awake", "A.start", "A.fixed", "A.update", "A.ping"}));
}

// Sixty frames make one second, which holds 50 steps of 0.02 s. At time scale 0 the steps stop,
// but update still runs in each of the 60 frames.
TEST(EngineFrame, FixedStepsFollowScaledTime) {
    Engine e;
    Log log;
    e.wake(makeRecorded(e, "A", log));
    for (int i = 0; i < 60; ++i) e.frame(kFrame);
    auto fixed = std::count(log.begin(), log.end(), "A.fixed");
    EXPECT_EQ(fixed, 50);  // 0.02 s steps over one second
    log.clear();
    e.time().timeScale = 0;
    for (int i = 0; i < 60; ++i) e.frame(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.fixed"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.update"), 60);
}

// B gets a delayed call and a sequence, both due at once, and is then destroyed. It must stay
// reachable until the frame ends, yet nothing of it may run in that frame, and both queues must be
// empty afterwards.
TEST(EngineFrame, DestructionIsDeferredToTheEndOfTheFrame) {
    Engine e;
    Log log;
    GameObject* a = makeRecorded(e, "A", log);
    GameObject* b = makeRecorded(e, "B", log);
    e.wake(a);
    e.wake(b);
    e.frame(kFrame);
    ObjectRef ref(b);
    auto* rec = b->getComponent<Recorder>();
    rec->invoke("Ping", 0.f);
    rec->startSequence(waitThenLog(&log, 0.f, false));
    e.destroy(b);
    EXPECT_TRUE(ref);  // still there during the frame
    log.clear();
    e.frame(kFrame);
    EXPECT_FALSE(ref);
    // Destroyed before the pass: no step, update, delayed call or sequence of B ran.
    std::erase(log, "A.fixed");
    // Fixed steps of A are taken out first, because whether one falls in this frame depends on the
    // time carried over from the last.
    EXPECT_EQ(log, (Log{"A.update"}));
    EXPECT_EQ(e.pendingInvokes(), 0u);
    EXPECT_EQ(e.runningSequences(), 0u);
}

// Both waits are 0.5 s, or 30 frames. Fifteen frames pass, then two real seconds at scale 0 that
// must not count, then 14 more: 29 frames, still too early. The last two frames reach 31, which
// leaves one frame of room for rounding at exactly 0.5 s.
TEST(EngineTime, DelayedCallsAndSequencesStandStillAtTimeScaleZero) {
    Engine e;
    Log log;
    GameObject* a = makeRecorded(e, "A", log);
    e.wake(a);
    auto* rec = a->getComponent<Recorder>();
    rec->invoke("Ping", 0.5f);
    rec->startSequence(waitThenLog(&log, 0.5f, false));
    for (int i = 0; i < 15; ++i) e.frame(kFrame);  // 0.25 s
    e.time().timeScale = 0;
    for (int i = 0; i < 120; ++i) e.frame(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.ping"), 0);
    EXPECT_EQ(std::count(log.begin(), log.end(), "sequence done"), 0);
    e.time().timeScale = 1;
    for (int i = 0; i < 14; ++i) e.frame(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.ping"), 0);
    for (int i = 0; i < 2; ++i) e.frame(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.ping"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "sequence done"), 1);
}

// 0.3 s is 18 frames, so the wait must still be open after 17 and over after 19.
TEST(EngineTime, UnscaledWaitsRunAtTimeScaleZero) {
    Engine e;
    Log log;
    GameObject* a = makeRecorded(e, "A", log);
    e.wake(a);
    e.time().timeScale = 0;
    a->getComponent<Recorder>()->startSequence(waitThenLog(&log, 0.3f, true));
    for (int i = 0; i < 17; ++i) e.frame(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "sequence done"), 0);
    for (int i = 0; i < 2; ++i) e.frame(kFrame);
    EXPECT_EQ(std::count(log.begin(), log.end(), "sequence done"), 1);
}

// The delayed call is due at 0.1 s and fires while A is inactive, which lasts ten frames.
// Activating A again brings back its updates but not the stopped sequence, so the frame counter
// stays at 2.
TEST(EngineTime, DeactivationStopsSequencesButKeepsDelayedCalls) {
    Engine e;
    Log log;
    GameObject* a = makeRecorded(e, "A", log);
    e.wake(a);
    auto* rec = a->getComponent<Recorder>();
    int frames = 0;
    rec->startSequence(everyFrame(&frames));
    rec->invoke("Ping", 0.1f);
    e.frame(kFrame);
    EXPECT_EQ(frames, 2);  // once at start, once in the frame
    a->setActive(false);
    for (int i = 0; i < 10; ++i) e.frame(kFrame);
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.ping"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.update"), 1);
    a->setActive(true);
    e.frame(kFrame);
    EXPECT_EQ(frames, 2);  // not resumed
    EXPECT_EQ(std::count(log.begin(), log.end(), "A.update"), 2);
}

// Waking an inactive parent does nothing yet. Activating it runs awake at once, with no frame in
// between, parent before child.
TEST(EngineObjects, AwakeRunsOnFirstActivationOfParentOrSelf) {
    Engine e;
    Log log;
    GameObject* parent = makeRecorded(e, "P", log, nullptr, false);
    makeRecorded(e, "C", log, parent);
    e.wake(parent);
    EXPECT_TRUE(log.empty());
    parent->setActive(true);
    EXPECT_EQ(log, (Log{"P.awake", "C.awake"}));
    parent->setActive(false);
    parent->setActive(true);
    EXPECT_EQ(log.size(), 2u);  // awake only once
}

// Awake runs inside instantiate, so it comes before "after copy", while start waits for the next
// frame and is done for the whole copy before any update. Hidden is built inactive and stays
// silent. A frame of 1/60 s is shorter than a fixed step, so no step shows in the log.
TEST(EngineObjects, TemplateCopiesWakeInsideTheCopyAndStartBeforeTheirFirstFrame) {
    Engine e;
    Log log;
    GameObject* root = e.createObject("Field");
    CodeTemplate tmpl([&log](Engine& en, GameObject* parent) {
        GameObject* cube = makeRecorded(en, "Cube", log, parent);
        makeRecorded(en, "Cell", log, cube);
        makeRecorded(en, "Hidden", log, cube, false);
        return cube;
    });
    GameObject* copy = e.instantiate(tmpl, root);
    log.push_back("after copy");
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->parent(), root);
    e.frame(kFrame);
    EXPECT_EQ(
        log, (Log{"Cube.awake", "Cell.awake", "after copy", "Cube.start", "Cell.start", "Cube.update", "Cell.update"}));
}

// Kept is created last but found first, since kept objects come before the scene's own. A1 has the
// tag but is inactive, so both lookups pass over it.
TEST(EngineObjects, TagLookupFollowsHierarchyOrderAndSkipsInactive) {
    Engine e;
    GameObject* a = e.createObject("A");
    GameObject* a1 = e.createObject("A1", a);
    GameObject* b = e.createObject("B");
    GameObject* b1 = e.createObject("B1", b);
    GameObject* kept = e.createObject("Kept");
    for (auto* o : {a1, b, b1, kept}) o->tag = "cube";
    e.dontDestroyOnLoad(kept);
    a1->setActive(false);
    EXPECT_EQ(e.findWithTag("cube"), kept);
    EXPECT_EQ(e.findGameObjectsWithTag("cube"), (std::vector<GameObject*>{kept, b, b1}));
    EXPECT_EQ(e.findWithTag("none"), nullptr);
}

namespace {
struct KeepOnceFlags {
    bool created = false;
};
// The keep-once rule: the first instance lives across scenes, later ones
// stay ordinary objects of their scene.
class KeptManager : public Component {
    CF_COMPONENT(KeptManager)
    void awake() override {
        // The flag belongs to the engine and not to the component, so it outlives the scene and
        // the second manager finds it already set.
        auto& flags = engine().shared<KeepOnceFlags>();
        if (!flags.created) {
            engine().dontDestroyOnLoad(&gameObject());
            flags.created = true;
        }
    }
};
}  // namespace

// Loading Boot a second time makes a second manager beside the kept one, which comes first in the
// lookup. The load of Menu then removes only the second. Indices follow the order of add(), so
// Menu is 1.
TEST(EngineScenes, KeepOnceSurvivesTwoLoadsAndTheSecondInstanceGoesWithItsScene) {
    Engine e;
    auto scenes = std::make_shared<CodeScenes>();
    scenes->add("Boot", [](Engine& en) {
        GameObject* m = en.createObject("Manager");
        m->tag = "song";
        m->attach(std::make_unique<KeptManager>(), false);
        en.createObject("BootThing");
    });
    scenes->add("Menu", [](Engine& en) { en.createObject("MenuThing"); });
    e.setScenes(scenes);
    e.loadSceneNow("Boot");
    e.loadScene("Boot");
    e.frame(kFrame);
    auto tagged = e.findGameObjectsWithTag("song");
    ASSERT_EQ(tagged.size(), 2u);
    EXPECT_TRUE(tagged[0]->isKept());
    EXPECT_FALSE(tagged[1]->isKept());
    e.loadScene("Menu");
    e.frame(kFrame);
    EXPECT_EQ(e.findGameObjectsWithTag("song").size(), 1u);
    EXPECT_NE(e.findByPath("MenuThing"), nullptr);
    EXPECT_EQ(e.findByPath("BootThing"), nullptr);
    EXPECT_EQ(e.sceneName(), "Menu");
    EXPECT_EQ(e.sceneIndex(), 1);
}

// Three frames give 0.05 s since the load. The new scene is asked for by index, but its name and
// objects change only when the frame ends, which is why the level time reads 0 right after it.
TEST(EngineScenes, LoadByIndexTakesEffectAtTheEndOfTheFrame) {
    Engine e;
    auto scenes = std::make_shared<CodeScenes>();
    for (const char* n : {"Loading", "Starter", "Game"})
        scenes->add(n, [n](Engine& en) { en.createObject(std::string(n) + "Root"); });
    e.setScenes(scenes);
    e.loadSceneNow("Loading");
    for (int i = 0; i < 3; ++i) e.frame(kFrame);
    EXPECT_NEAR(e.time().timeSinceLevelLoad(), 0.05, 1e-6);
    e.loadScene(2);
    EXPECT_EQ(e.sceneName(), "Loading");
    e.frame(kFrame);
    EXPECT_EQ(e.sceneName(), "Game");
    EXPECT_NE(e.findByPath("GameRoot"), nullptr);
    EXPECT_NEAR(e.time().timeSinceLevelLoad(), 0.0, 1e-9);
}

TEST(EngineScenes, AsyncLoadReportsProgressAndSwitchesWhenReady) {
    Engine e;
    e.deterministicLoads = true;
    auto scenes = std::make_shared<CodeScenes>();
    scenes->add("Loading", [](Engine& en) { en.createObject("L"); });
    scenes->add("Starter", [](Engine& en) { en.createObject("S"); });
    e.setScenes(scenes);
    e.loadSceneNow("Loading");
    auto load = e.loadSceneAsync("Starter");
    EXPECT_FALSE(load->isDone());
    EXPECT_EQ(load->progress(), 0.f);
    e.frame(kFrame);
    EXPECT_TRUE(load->isDone());
    EXPECT_EQ(e.sceneName(), "Starter");
}

// Both areas are 10 units high, so at a distance of 100 they are apart and at 5 they overlap by
// half. Five frames of contact must count as one, reported to both sides. Moving away for a frame
// ends the contact, so the return is reported as a second one.
TEST(EnginePhysics, TriggerContactIsReportedOncePerContact) {
    Engine e;
    Log log;
    GameObject* cube = makeRecorded(e, "Cube", log);
    cube->attach(std::make_unique<TriggerArea>(), false);
    cube->transform.sizeDelta = {10, 10};
    GameObject* limit = makeRecorded(e, "Limit", log);
    limit->attach(std::make_unique<TriggerArea>(), false);
    limit->transform.sizeDelta = {100, 10};
    limit->transform.anchoredPosition = {0, -100};
    e.wake(cube);
    e.wake(limit);
    e.frame(0.02);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Cube.trigger:Limit"), 0);
    cube->transform.anchoredPosition = {0, -95};
    for (int i = 0; i < 5; ++i) e.frame(0.02);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Cube.trigger:Limit"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Limit.trigger:Cube"), 1);
    cube->transform.anchoredPosition = {0, 0};
    e.frame(0.02);
    cube->transform.anchoredPosition = {0, -95};
    e.frame(0.02);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Cube.trigger:Limit"), 2);
}

TEST(EngineObjects, RefsReadEmptyOnceTheObjectIsFreedEvenWhenTheSlotIsReused) {
    Engine e;
    GameObject* a = e.createObject("A");
    ObjectRef ref(a);
    e.destroy(a);
    e.frame(kFrame);
    GameObject* b = e.createObject("B");  // may take A's slot
    // B may now sit where A was, so a reference that remembered only the slot would wrongly read
    // as B.
    EXPECT_FALSE(ref);
    EXPECT_TRUE(ObjectRef(b));
}

// The screen's height stands for 579 layout units, so one unit is 960 / 579, about 1.658 pixels.
// The panel's x of 10 units becomes 16.58 pixels, and the child's 10 + 50 + 5 = 65 units become
// 107.8. Setting a position in pixels must undo the same sum.
TEST(EngineLayout, PositionsAreScreenPixelsFromTheBottomLeft) {
    Engine e;
    e.screen() = {540, 960};
    GameObject* panel = e.createObject("Panel");
    panel->transform.anchorMin = {0, 0};
    panel->transform.anchorMax = {0, 0};
    panel->transform.pivot = {0, 0};
    panel->transform.anchoredPosition = {10, 20};
    GameObject* child = e.createObject("Child", panel);
    child->transform.anchoredPosition = {5, 0};
    float k = 960.f / 579.f;
    EXPECT_NEAR(panel->position().x, 10 * k, 1e-3);
    EXPECT_NEAR(panel->position().y, 20 * k, 1e-3);
    // The child is anchored at the centre of its 100x100 parent.
    EXPECT_NEAR(child->position().x, (10 + 50 + 5) * k, 1e-3);
    child->setPosition({300, 400});
    EXPECT_NEAR(child->position().x, 300, 1e-2);
    EXPECT_NEAR(child->position().y, 400, 1e-2);
}

namespace {
// A component that overrides no moment, and a subclass that overrides
// update() without declaring itself: the subclass must still be called.
class Quiet : public Component {
    CF_COMPONENT(Quiet)
};
class LateRecorder : public Quiet {
public:
    Log* log = nullptr;
    // The log is not checked here, so it has to be set before the first frame.
    void update() override { log->push_back(gameObject().name + ".update"); }
};

// In its update, changes the hierarchy the pass is walking.
class Shuffler : public Component {
    CF_COMPONENT(Shuffler)
    std::function<void()> onUpdate;
    void update() override {
        // The function is taken out before it is called, so each change happens in one frame only
        // and the frame after it shows the settled order.
        if (onUpdate) std::exchange(onUpdate, {})();
    }
};
}  // namespace

// Shuffler stands after Kept and before A, so its change comes when Kept has had its turn and the
// others have not.
TEST(EnginePasses, WhatAPassChangesTakesPartFromTheNextPassInLookupOrder) {
    Engine e;
    Log log;
    GameObject* keptOne = makeRecorded(e, "Kept", log);
    e.dontDestroyOnLoad(keptOne);
    GameObject* shuffler = e.createObject("Shuffler");
    auto* s = shuffler->addComponent<Shuffler>();
    GameObject* a = makeRecorded(e, "A", log);
    GameObject* b = makeRecorded(e, "B", log);
    GameObject* hidden = makeRecorded(e, "Hidden", log, nullptr, false);
    GameObject* late = e.createObject("Late");
    late->attach(std::make_unique<LateRecorder>(), false);
    late->getComponent<LateRecorder>()->log = &log;
    for (auto* o : {keptOne, a, b, hidden, late}) e.wake(o);
    e.frame(kFrame);
    // Empties the log as it reads it, so each call gives only the updates since the last one.
    auto updates = [&] {
        Log out;
        for (auto& l : log)
            if (l.ends_with(".update")) out.push_back(l);
        log.clear();
        return out;
    };
    EXPECT_EQ(updates(), (Log{"Kept.update", "A.update", "B.update", "Late.update"}));

    struct Case {
        const char* what;
        std::function<void()> inUpdate;
        Log thisFrame, nextFrame;
    };
    // The cases build on each other, so their order matters: each starts from the hierarchy the
    // one before it left. Something deactivated or destroyed is skipped at once, while additions
    // and moves wait for the next pass.
    const std::vector<Case> cases = {
        {"B is deactivated before its turn",
         [&] { b->setActive(false); },
         {"Kept.update", "A.update", "Late.update"},
         {"Kept.update", "A.update", "Late.update"}},
        {"B and Hidden are activated: they take part from the next frame",
         [&] {
             b->setActive(true);
             hidden->setActive(true);
         },
         {"Kept.update", "A.update", "Late.update"},
         {"Kept.update", "A.update", "B.update", "Hidden.update", "Late.update"}},
        {"A goes to the end of the roots",
         [&] { a->setSiblingIndex(99); },
         {"Kept.update", "A.update", "B.update", "Hidden.update", "Late.update"},
         {"Kept.update", "B.update", "Hidden.update", "Late.update", "A.update"}},
        {"B moves under A",
         [&] { b->setParent(a); },
         {"Kept.update", "B.update", "Hidden.update", "Late.update", "A.update"},
         {"Kept.update", "Hidden.update", "Late.update", "A.update", "B.update"}},
        {"Hidden is destroyed and A's recorder disabled",
         [&] {
             // Hidden is freed when this frame ends, so no later case may use the pointer.
             e.destroy(hidden);
             // Unlike a deactivated object, a component disabled during the pass still gets this
             // frame's update and misses the next.
             a->getComponent<Recorder>()->enabled = false;
         },
         {"Kept.update", "Late.update", "A.update", "B.update"},
         {"Kept.update", "Late.update", "B.update"}},
    };
    for (const Case& c : cases) {
        s->onUpdate = c.inUpdate;
        e.frame(kFrame);
        EXPECT_EQ(updates(), c.thisFrame) << c.what;
        e.frame(kFrame);
        EXPECT_EQ(updates(), c.nextFrame) << c.what;
    }
}
