// The boot path (loading screen, "Starter", then the menu or the scene the
// command line asked for) and the keep-once rule of dontDestry.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "shell/Awake_scene.h"
#include "shell/BootPath.h"
#include "shell/KeepOnce.h"
#include "shell/dontDestry.h"
#include "shell/start.h"

using namespace cf;
using namespace cf::game;

namespace {

constexpr double kFrame = 1.0 / 60.0;
using Log = std::vector<std::string>;

// Notes the scene it was built in when it wakes.
class SceneMark : public Component {
    CF_COMPONENT(SceneMark)
    Log* log = nullptr;
    void awake() override { log->push_back(engine().sceneName()); }
};

void addMark(GameObject* o, Log& log) {
    auto m = std::make_unique<SceneMark>();
    m->log = &log;
    o->attach(std::move(m), false);
}

// The loading screen: an Awake_scene with its percentage label.
Awake_scene* buildLoadingScreen(Engine& e, bool outlivesItsScene = false) {
    GameObject* screen = e.createObject("Loading");
    GameObject* label = e.createObject("Percentage", screen);
    Label* text = static_cast<Label*>(label->attach(std::make_unique<Label>(), false));
    auto loader = std::make_unique<Awake_scene>();
    Awake_scene* raw = loader.get();
    screen->attach(std::move(loader), false);
    raw->percentage = Ref<Label>(text);
    if (outlivesItsScene) screen->attach(std::make_unique<dontDestry>(), false);
    return raw;
}

// The five scenes of the boot path, each noting when it is entered.
std::shared_ptr<CodeScenes> bootScenes(Log& visited) {
    auto scenes = std::make_shared<CodeScenes>();
    scenes->add("Loading", [&visited](Engine& e) {
        buildLoadingScreen(e);
        addMark(e.roots().back(), visited);
    });
    scenes->add("Starter", [&visited](Engine& e) {
        GameObject* o = e.createObject("Boot");
        o->attach(std::make_unique<Start>(), false);
        addMark(o, visited);
    });
    for (const char* name : {"Game", "Menu", "Tutorial"})
        scenes->add(name, [&visited](Engine& e) { addMark(e.createObject("Root"), visited); });
    return scenes;
}

Label* percentageOf(Engine& e) { return e.findByPath("Loading/Percentage")->getComponent<Label>(); }

// A scene source whose "Starter" is read as slowly as the test says: the
// test sets the reading's progress and lets it finish.
class SteppedScenes : public SceneSource {
public:
    SteppedScenes() {
        code_.add("Loading", [](Engine& e) { buildLoadingScreen(e); });
        code_.add("Starter", [](Engine& e) { e.createObject("StarterRoot"); });
    }
    std::vector<std::string> sceneNames() const override { return code_.sceneNames(); }
    std::unique_ptr<PreparedScene> prepare(const std::string& name, std::atomic<float>& progress) override {
        if (name == "Starter") {
            reading = &progress;
            while (!finish) std::this_thread::yield();
        }
        return code_.prepare(name, progress);
    }
    void build(PreparedScene& scene, Engine& engine) override { code_.build(scene, engine); }

    std::atomic<std::atomic<float>*> reading{nullptr};
    std::atomic<bool> finish{false};

private:
    CodeScenes code_;
};

}  // namespace

TEST(LoadingScreen, ShowsTheBackgroundLoadsProgressEachFrameUntilTheSceneSwitches) {
    Engine e;
    auto scenes = std::make_shared<SteppedScenes>();
    // However the test ends, the reading must end before the engine does.
    struct Finish {
        SteppedScenes& s;
        ~Finish() { s.finish = true; }
    } finishAtExit{*scenes};
    e.setScenes(scenes);
    e.loadSceneNow("Loading");
    EXPECT_EQ(percentageOf(e)->text, "0%");  // the first check, on creation
    while (!scenes->reading) std::this_thread::yield();

    // The engine reports 0.9 of the reading's own progress; each frame the
    // label shows what the frame before published.
    struct Step {
        float reading;
        const char* shown;
    };
    for (Step s : {Step{0.25f, "25%"}, Step{0.5f, "50%"}, Step{0.5f / 0.9f, "55.55556%"}, Step{1.f, "100%"}}) {
        *scenes->reading = s.reading;
        e.frame(kFrame);
        e.frame(kFrame);
        EXPECT_EQ(percentageOf(e)->text, s.shown) << "reading at " << s.reading;
    }
    EXPECT_EQ(e.sceneName(), "Loading");  // read, but not yet built

    scenes->finish = true;
    e.deterministicLoads = true;  // this frame waits for the reading to end
    e.frame(kFrame);
    EXPECT_EQ(e.sceneName(), "Starter");
    EXPECT_EQ(e.findByPath("Loading"), nullptr);
    EXPECT_EQ(e.runningSequences(), 0u);
}

TEST(LoadingScreen, ADoneLoadEndsTheSequenceWithoutWritingTheLabel) {
    // The loading screen here outlives its scene, so its sequence is still
    // there to see the load done.
    Engine e;
    e.deterministicLoads = true;
    auto scenes = std::make_shared<CodeScenes>();
    scenes->add("Loading", [](Engine& en) { buildLoadingScreen(en, true); });
    scenes->add("Starter", [](Engine& en) { en.createObject("StarterRoot"); });
    e.setScenes(scenes);
    e.loadSceneNow("Loading");
    e.frame(kFrame);  // "Starter" is read and entered at the end of this frame
    ASSERT_EQ(e.sceneName(), "Starter");
    ASSERT_EQ(e.runningSequences(), 1u);
    percentageOf(e)->text = "untouched";
    e.frame(kFrame);
    EXPECT_EQ(percentageOf(e)->text, "untouched");
    EXPECT_EQ(e.runningSequences(), 0u);
}

namespace {
struct OpeningCase {
    const char* requested;
    const char* opens;
    const char* bootEndsAt;
};
void PrintTo(const OpeningCase& c, std::ostream* os) {
    *os << (*c.requested ? c.requested : "no scene") << " asked, boot ends at " << c.bootEndsAt;
}
class OpeningSceneFor : public testing::TestWithParam<OpeningCase> {};
}  // namespace

TEST_P(OpeningSceneFor, Request) {
    const std::vector<std::string> names{"Loading", "Starter", "Game", "Menu", "Tutorial"};
    BootTarget target;
    EXPECT_EQ(openingScene(names, GetParam().requested, target), GetParam().opens);
    EXPECT_EQ(target.scene, GetParam().bootEndsAt);
}

INSTANTIATE_TEST_SUITE_P(Table, OpeningSceneFor,
                         testing::Values(OpeningCase{"", "Loading", "Menu"}, OpeningCase{"Loading", "Loading", "Menu"},
                                         OpeningCase{"Menu", "Loading", "Menu"}, OpeningCase{"Game", "Loading", "Game"},
                                         OpeningCase{"Tutorial", "Loading", "Tutorial"},
                                         // "Starter" onto itself would boot for ever.
                                         OpeningCase{"Starter", "Loading", "Menu"}));

TEST(BootPath, AnAskedForSceneIsReachedThroughStarterAndLaterBootsReachTheMenu) {
    Engine e;
    e.deterministicLoads = true;
    Log visited;
    e.setScenes(bootScenes(visited));
    e.loadSceneNow(openingScene(e.sceneNames(), "Game", e.shared<BootTarget>()));
    for (int i = 0; i < 5; ++i) e.frame(kFrame);
    EXPECT_EQ(visited, (Log{"Loading", "Starter", "Game"}));

    // Coming back through "Starter" (the language chooser does) leads to the menu.
    e.loadScene("Starter");
    for (int i = 0; i < 3; ++i) e.frame(kFrame);
    EXPECT_EQ(visited, (Log{"Loading", "Starter", "Game", "Starter", "Menu"}));
}

TEST(BootPath, StarterGoesOnToTheMenuOnItsFirstFrame) {
    Engine e;
    Log visited;
    e.setScenes(bootScenes(visited));
    e.loadSceneNow("Starter");
    e.frame(kFrame);
    EXPECT_EQ(e.sceneName(), "Menu");
}

TEST(DontDestry, TheFirstInstanceLivesAcrossScenesAndASecondGoesWithItsScene) {
    Engine e;
    auto scenes = std::make_shared<CodeScenes>();
    scenes->add("Holder", [](Engine& en) {
        GameObject* o = en.createObject("Keeper");
        o->tag = "keeper";
        o->attach(std::make_unique<dontDestry>(), false);
    });
    scenes->add("Other", [](Engine& en) { en.createObject("OtherRoot"); });
    e.setScenes(scenes);
    e.loadSceneNow("Holder");
    e.loadScene("Holder");
    e.frame(kFrame);
    auto keepers = e.findGameObjectsWithTag("keeper");
    ASSERT_EQ(keepers.size(), 2u);
    EXPECT_TRUE(keepers[0]->isKept());
    EXPECT_FALSE(keepers[1]->isKept());
    ObjectRef first(keepers[0]);

    e.loadScene("Other");
    e.frame(kFrame);
    keepers = e.findGameObjectsWithTag("keeper");
    ASSERT_EQ(keepers.size(), 1u);
    EXPECT_EQ(keepers[0], first.get());
}
