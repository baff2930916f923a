// A game scene that could not run is refused with one clear line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ChangedContent.h"
#include "PlayScene.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;
namespace fs = std::filesystem;

namespace {
// The built-in content with the game scene's run controller changed.
struct BrokenContent : ChangedContent {
    // Finds the object named "Manager" and hands its first component to the change, so the run
    // controller has to stay first in that object's component list. Objects without a name are
    // passed over. If no object matched, the content would stay as it was.
    explicit BrokenContent(const std::function<void(nlohmann::json&)>& change)
        : ChangedContent("scenes/Game.json", [&](nlohmann::json& scene) {
              for (auto& obj : scene["objects"])
                  if (obj.value("name", "") == "Manager") change(obj["components"][0]);
          }) {}
};

// The line field is a fragment to look for in the logged message, so a case may give only the part
// that matters to it, such as "found 0".
struct BadScene {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* line;
};

// GoogleTest calls this to show the parameter. Without it, the struct would be printed as raw
// bytes.
void PrintTo(const BadScene& b, std::ostream* os) { *os << b.what; }
}  // namespace

class RefusedGameScene : public ::testing::TestWithParam<BadScene> {};

// The content is declared before the scene and therefore outlives it. One frame is enough for the
// refusal to show as a quit request, exit status 2 and a last log line that names the scene file
// and the place in it.
TEST_P(RefusedGameScene, StopsTheLaunchWithOneLine) {
    BrokenContent content(GetParam().change);
    PlayScene s(1, content.dir.path());
    s.frames(1);
    EXPECT_NE(s.engine.logLines().back().find("scenes/Game.json: /objects/"), std::string::npos);
    ASSERT_TRUE(s.engine.quitRequested());
    EXPECT_EQ(s.engine.exitStatus(), 2);
    ASSERT_FALSE(s.engine.logLines().empty());
    const std::string& line = s.engine.logLines().back();
    EXPECT_NE(line.find(GetParam().line), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    // Refused when the content is checked: no partial scene, no cube spawned.
    EXPECT_EQ(s.engine.findWithTag("manager"), nullptr);
    EXPECT_TRUE(s.engine.findGameObjectsWithTag("cube").empty());
}

// The colour cases sit on either side of the exact count of five: erasing index 4 leaves four, and
// appending one makes six. The time cases cover zero and a negative value, since both fail the
// "above 0" rule.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedGameScene,
    ::testing::Values(BadScene{"one pattern", [](nlohmann::json& m) { m["cube"] = {m["cube"][0]}; },
                               "cube: needs at least two patterns (the first is never spawned), found 1"},
                      BadScene{"no pattern", [](nlohmann::json& m) { m["cube"] = nlohmann::json::array(); }, "found 0"},
                      BadScene{"four colours", [](nlohmann::json& m) { m["color"].erase(4); },
                               "color: needs exactly 5 palette colours, found 4"},
                      BadScene{"six colours", [](nlohmann::json& m) { m["color"].push_back("#FFFFFFFF"); },
                               "color: needs exactly 5 palette colours, found 6"},
                      BadScene{"no mystery box kinds",
                               [](nlohmann::json& m) { m["box_cases"] = nlohmann::json::array(); },
                               "box_cases: needs the mystery box kinds (points, colours, lives), found none"},
                      // The countdown divides by the kind's time.
                      BadScene{"a countdown of no time", [](nlohmann::json& m) { m["box_cases"][0]["time"] = 0; },
                               "box_cases[0].time: a kind with a countdown needs a time above 0, found 0"},
                      BadScene{"a countdown of negative time",
                               [](nlohmann::json& m) { m["box_cases"][1]["time"] = -2.5; },
                               "box_cases[1].time: a kind with a countdown needs a time above 0, found -2.5"}));

TEST(GameScene, AKindWithoutACountdownMayLastNoTime) {
    BrokenContent content([](nlohmann::json& m) {
        // The case only means something for a kind without a countdown, so that is checked first.
        // A failed ASSERT returns from this lambda alone, leaving the time unset while the test
        // goes on.
        ASSERT_TRUE(m["box_cases"][2]["autoDestroy"].get<bool>());
        m["box_cases"][2]["time"] = 0;
    });
    PlayScene s(1, content.dir.path());
    s.frames(1);
    EXPECT_FALSE(s.engine.quitRequested());
    // Shows that the changed value reached the run, so the scene was accepted with the zero in it.
    EXPECT_EQ(s.gm().box_cases[2].time, 0);
}

TEST(GameScene, TheBuiltInSceneIsPlayable) {
    PlayScene s;
    // validate() reports a problem as text, so an empty string means that it found none.
    EXPECT_EQ(s.gm().validate(), "");
    EXPECT_TRUE(s.gm().isPc);
    EXPECT_EQ(s.gm().lives, 2);
}

// The engine is set up by hand with "Game" as its sole scene and loads it directly, so no earlier
// scene has provided the object tagged "song".
TEST(GameScene, WithoutTheBootPathsManagersTheLaunchStopsWithOneLine) {
    Engine e;
    auto registry = makeRegistry();
    e.setScenes(std::make_shared<ContentScenes>(fs::path(CUBEFILL_SOURCE_CONTENT), registry,
                                                std::vector<ContentScenes::Entry>{{"Game", "scenes/Game.json"}}));
    e.loadSceneNow("Game");
    e.frame(kFrame);
    ASSERT_TRUE(e.quitRequested());
    EXPECT_NE(e.logLines().back().find("needs a SoundManager on an object tagged \"song\""), std::string::npos);
}
