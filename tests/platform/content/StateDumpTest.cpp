// The state dump of a launch built in code: what a bug report would carry.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestComponents.h"
#include "platform/Engine.h"
#include "platform/content/StateDump.h"
#include "platform/store/SettingsStore.h"

using namespace cf;
using namespace cf::test;
using namespace cf::test::content;
using nlohmann::json;

// Music is made last but must be listed first, because kept objects come before those of the
// scene. Target is freed while Holder still refers to it twice, once as an object and once through
// its Label, and both must be written as null, just like prefab, which was never set.
TEST(StateDump, KeptObjectsFirstFreedReferencesNullAndTheStore) {
    Engine e;
    auto scenes = std::make_shared<CodeScenes>();
    scenes->add("Game", [](Engine& en) {
        GameObject* target = en.createObject("Target");
        target->addComponent<Label>()->text = "bye";
        auto* probe = en.createObject("Holder")->addComponent<Probe>();
        probe->title = ObjectRef(target);
        probe->titleLabel = Ref<Label>(target->getComponent<Label>());
    });
    e.setScenes(scenes);
    e.loadSceneNow("Game");
    GameObject* music = e.createObject("Music");
    e.dontDestroyOnLoad(music);
    e.store().setInt("record", 21);
    e.store().setString("music", "yes");

    e.destroy(e.findByPath("Target"));
    // Destruction waits for the end of a frame, so without this frame Target would still be in the
    // dump.
    e.frame(0.5);

    json d = dumpState(e);
    EXPECT_EQ(d["frame"], 1);
    EXPECT_EQ(d["unscaledTime"], 0.5);
    EXPECT_EQ(d["scene"], "Game");
    EXPECT_EQ(d["store"], json::parse(R"({"ints": {"record": 21}, "strings": {"music": "yes"}})"));
    ASSERT_EQ(d["objects"].size(), 2u);
    EXPECT_EQ(d["objects"][0]["path"], "Music");
    EXPECT_EQ(d["objects"][0]["kept"], true);
    const json& fields = d["objects"][1]["components"][0]["fields"];
    EXPECT_EQ(d["objects"][1]["path"], "Holder");
    EXPECT_TRUE(fields["title"].is_null());
    EXPECT_TRUE(fields["titleLabel"].is_null());
    EXPECT_TRUE(fields["prefab"].is_null());
}

TEST(StateDump, WritesAFileOrSaysWhyNot) {
    Engine e;
    std::string error;
    EXPECT_FALSE(writeDump(e, "/nonexistent-dir/state.json", error));
    EXPECT_EQ(error, "cannot write /nonexistent-dir/state.json");
    // /dev/full can be opened, but writing to it fails for lack of space. It checks that a failed
    // write is reported too, not only a failed open.
    EXPECT_FALSE(writeDump(e, "/dev/full", error));
    EXPECT_EQ(error, "cannot write /dev/full");
}

TEST(StateDump, AStoredTextThatIsNotUtf8IsWrittenReplacedNotFatal) {
    Engine e;
    // C3 opens a two-byte character but "(" cannot continue it, and FF never occurs in UTF-8. Each
    // of the two becomes the replacement character EF BF BD, and the "(" survives.
    e.store().setString("music", "y\xC3(s\xFF");  // a stray byte, as another program might leave
    const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / "cubefill-bad-text-dump.json";
    std::string error;
    ASSERT_TRUE(writeDump(e, file.string(), error)) << error;
    std::ifstream in(file);
    const json d = json::parse(in);
    EXPECT_EQ(d["store"]["strings"]["music"], "y\xEF\xBF\xBD(s\xEF\xBF\xBD");
    // The game reads such a value as missing.
    EXPECT_EQ(e.store().getString("music"), "");
    EXPECT_FALSE(e.store().hasKey("music"));
    std::filesystem::remove(file);
}

// Both cubes have the path Field/Cube, so only the id tells them apart. The references are crossed
// on purpose, title to the second cube and titleLabel to the first, so a lookup by path alone
// would get one of them wrong.
TEST(StateDump, CopiesSharingAPathAreToldApartByTheirInstanceNumbers) {
    Engine e;
    GameObject* field = e.createObject("Field");
    GameObject* first = e.createObject("Cube", field);
    GameObject* second = e.createObject("Cube", field);
    first->addComponent<Label>();
    auto* probe = e.createObject("Holder")->addComponent<Probe>();
    probe->title = ObjectRef(second);
    probe->titleLabel = Ref<Label>(first->getComponent<Label>());

    json d = dumpState(e);
    ASSERT_EQ(d["objects"].size(), 4u);
    EXPECT_EQ(d["objects"][1]["path"], d["objects"][2]["path"]);
    EXPECT_EQ(d["objects"][1]["id"], first->instanceId());
    EXPECT_EQ(d["objects"][2]["id"], second->instanceId());
    EXPECT_NE(first->instanceId(), second->instanceId());
    const json& fields = d["objects"][3]["components"][0]["fields"];
    EXPECT_EQ(fields["title"], json({{"id", second->instanceId()}, {"path", "Field/Cube"}}));
    // A reference to a component is written as the id and path of the object that carries it.
    EXPECT_EQ(fields["titleLabel"], json({{"id", first->instanceId()}, {"path", "Field/Cube"}}));

    // A freed object's number is never handed out again, though its slot is.
    const int64_t gone = second->instanceId();
    e.destroy(second);
    e.frame(0.1);
    EXPECT_EQ(e.findByInstanceId(gone), nullptr);
    GameObject* next = e.createObject("Cube", field);
    // Greater, not merely different: numbers only go up, so an old number cannot come to mean a
    // new object.
    EXPECT_GT(next->instanceId(), gone);
    EXPECT_EQ(e.findByInstanceId(next->instanceId()), next);
}
