// A fixture content folder loaded, built and dumped; what a player would see
// of it and what the dump says must match the files.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "TestComponents.h"
#include "platform/Engine.h"
#include "platform/content/ContentScenes.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/StateDump.h"
#include "platform/ui/Button.h"

using namespace cf;
using namespace cf::test;
using namespace cf::test::content;
using nlohmann::json;

namespace {

// Two pixels per layout unit, so that the dump's pixel positions read easily
// and a missing conversion shows.
constexpr Screen kScreen{772, 1158};

// An engine with the "Sample" scene of the fixture folder already loaded. The screen size is set
// first so that it holds when the scene is built, and the scenes must be set before one can be
// loaded by name. A scene that fails to load does not throw here; it shows in quitRequested().
struct LoadedFixture {
    Engine engine;
    LoadedFixture() {
        engine.screen() = kScreen;
        engine.setScenes(ContentScenes::open(contentFixture("basic"), testRegistry()));
        engine.loadSceneNow("Sample");
    }
    // Throws when the object or component is missing, so callers get a reference and need no null
    // checks; GoogleTest reports the exception as a failure with the path in it. T must have a
    // TypeName that can be added to a string.
    template <class T>
    T& component(const std::string& path) {
        GameObject* o = engine.findByPath(path);
        if (!o) throw std::runtime_error("no object " + path);
        T* c = o->getComponent<T>();
        if (!c) throw std::runtime_error(path + " has no " + T::TypeName);
        return *c;
    }
};

// Parsing throws if the file is missing or is not JSON, so a lost fixture cannot pass for an empty
// one.
json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return json::parse(in);
}

}  // namespace

TEST(ContentLoad, FixtureSceneDumpsAsExpected) {
    LoadedFixture f;
    // Checked first, because after a failed load the dump would differ everywhere and hide the
    // real reason, which is the last log line.
    ASSERT_FALSE(f.engine.quitRequested()) << f.engine.logLines().back();
    json expected = readJson(contentFixture("basic_expected.json"));
    json actual = dumpState(f.engine);
    // The diff is a JSON Patch that turns the expected state into the actual one, so its values
    // are those of the dump.
    EXPECT_EQ(actual, expected) << "differences: " << json::diff(expected, actual).dump(2) << "\nthe dump:\n"
                                << actual.dump(2);
}

TEST(ContentLoad, TemplateReferencesLandInsideEachCopy) {
    LoadedFixture f;
    // The placed copy answers to its new name, and its references point
    // within it although the template calls its root "Cell".
    GameObject* placed = f.engine.findByPath("Canvas/Cell1");
    ASSERT_NE(placed, nullptr);
    auto& placedLinks = f.component<Linker>("Canvas/Cell1");
    EXPECT_EQ(placedLinks.self.get(), placed);
    EXPECT_EQ(placedLinks.mark.get(), &f.component<Label>("Canvas/Cell1/Mark"));
    // A reference from outside, held by Manager, reaches into the same placed copy.
    EXPECT_EQ(f.component<Probe>("Manager").cellMark.get(), &f.component<Label>("Canvas/Cell1/Mark"));

    // Copies made during play refer to themselves, not to each other.
    auto& probe = f.component<Probe>("Manager");
    ASSERT_TRUE(probe.prefab);
    GameObject* canvas = f.engine.findByPath("Canvas");
    GameObject* a = f.engine.instantiate(probe.prefab, canvas);
    GameObject* b = f.engine.instantiate(probe.prefab, canvas);
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a->getComponent<Linker>()->self.get(), a);
    EXPECT_EQ(b->getComponent<Linker>()->self.get(), b);
    // The mark is looked up below b itself, so a reference that still pointed into a or the placed
    // cell would fail.
    EXPECT_EQ(b->getComponent<Linker>()->mark.get(), b->find("Mark")->getComponent<Label>());
    EXPECT_EQ(b->tag, "cube");
}

TEST(ContentLoad, ButtonActionFromContentReachesItsTarget) {
    LoadedFixture f;
    f.component<Button>("Canvas/Panel/Play").pointerClick();
    // No frame runs between the click and this check, so the action has to be carried out within
    // pointerClick().
    EXPECT_EQ(f.component<Probe>("Manager").count, 2 + 3);
}

TEST(ContentLoad, TemplateLoadsOnItsOwn) {
    Engine e;
    // Needs no scene list and no scene in the engine. The path inside the content folder becomes
    // the template's name, while the object keeps the name "Cell" from the file.
    TemplateRef t = loadTemplate(contentFixture("basic"), testRegistry(), "templates/Cell.json");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->name, "templates/Cell.json");
    // With no parent the copy is a root, so its path is just its name.
    GameObject* copy = e.instantiate(t, nullptr);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->path(), "Cell");
    EXPECT_EQ(copy->getComponent<Linker>()->self.get(), copy);
}

TEST(ContentLoad, BackgroundLoadSwitchesWhenReady) {
    Engine e;
    e.deterministicLoads = true;
    e.setScenes(ContentScenes::open(contentFixture("basic"), testRegistry()));
    e.loadSceneNow("Empty");
    auto load = e.loadSceneAsync("Sample");
    // With deterministicLoads set, this one frame finishes the load and switches scenes; the
    // handle can still be asked afterwards.
    e.frame(1.0 / 60);
    EXPECT_TRUE(load->isDone());
    EXPECT_FLOAT_EQ(load->progress(), 1.f);
    EXPECT_EQ(e.sceneName(), "Sample");
    EXPECT_NE(e.findByPath("Canvas/Cell1/Mark"), nullptr);
}

TEST(ContentLoad, ProgressReachesOneAndBuildsNothingWhilePreparing) {
    Engine e;
    auto scenes = ContentScenes::open(contentFixture("basic"), testRegistry());
    std::atomic<float> progress{0};
    // prepare is given no engine, so objects can appear only in build. That split lets the slow
    // part run while another scene plays.
    auto prepared = scenes->prepare("Sample", progress);
    EXPECT_FLOAT_EQ(progress.load(), 1.f);
    EXPECT_TRUE(e.allObjects().empty());
    scenes->build(*prepared, e);
    EXPECT_EQ(e.roots().size(), 2u);
}
