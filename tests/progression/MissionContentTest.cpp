// A mission list or a level table the game cannot use stops the launch
// with one line naming what is wrong.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../play/ChangedContent.h"
#include "app/Launch.h"

using namespace cf;
using namespace cf::test;
namespace fs = std::filesystem;

namespace {

// Edits a copy of the missions manager's template and checks that the launch refuses it, then
// checks the unedited template against stricter expectations. Each refused case pairs one edit
// with the text it must produce; the test starts a headless launch on the altered folder, captures
// its error output and compares status, text and number of lines. The last test reads the JSON
// directly, without an engine, and looks at properties that the launch cases do not cover, such as
// rewards that grow from level to level.
constexpr const char* kManagerFile = "templates/managers/achievmentsManager.json";

// The built-in content with the missions manager's values changed.
struct ChangedMissions : ChangedContent {
    // The cases receive the object's first component, so their keys start at allAchievments or
    // allLevels. The inner lambda holds `change` by reference, so it has to run before this
    // constructor returns.
    explicit ChangedMissions(const std::function<void(nlohmann::json&)>& change)
        : ChangedContent(kManagerFile, [&](nlohmann::json& doc) { change(doc["object"]["components"][0]); }) {}
};

// `line` is only searched for within the error output, so it may leave out the file name, which is
// checked separately.
struct BadList {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* line;
};

// GoogleTest calls this to describe a parameter; the struct holds a function, which has no useful
// printed form.
void PrintTo(const BadList& b, std::ostream* os) { *os << b.what; }

// Returns a reference into the document, so assigning to a field of the result edits the content
// itself.
nlohmann::json& mission(nlohmann::json& m, int i) { return m["allAchievments"][i]; }

}  // namespace

class RefusedMissions : public testing::TestWithParam<BadList> {};

TEST_P(RefusedMissions, StopTheLaunchWithOneLine) {
    ChangedMissions content(GetParam().change);
    LaunchOptions options;
    options.headless = true;
    options.frames = 30;
    options.content = content.dir.path().string();
    Launch launch(options);
    // Capturing begins after the Launch is constructed, so the single line is counted over start()
    // and run() alone.
    testing::internal::CaptureStderr();
    // A refusal may come from either step: if start() fails, run() is skipped and the status is
    // taken from the launch.
    const int status = launch.start() ? launch.run() : launch.exitStatus();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 2);
    EXPECT_NE(err.find(GetParam().line), std::string::npos) << err;
    EXPECT_NE(err.find(kManagerFile), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
}

// The edits sit on the edge of each rule. Erasing one of six missions leaves five, and erasing one
// reward leaves 5 for 6 levels. Setting the third threshold to 240, equal to the one before, shows
// that thresholds must strictly grow and not merely avoid falling.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedMissions,
    testing::Values(BadList{"five missions", [](nlohmann::json& m) { m["allAchievments"].erase(5); },
                            "allAchievments: needs at least 6 missions (the run reports to the first six), found 5"},
                    BadList{"a tag used twice", [](nlohmann::json& m) { mission(m, 4)["tag"] = "games"; },
                            "allAchievments[4]: tag: \"games\" is already the tag of another mission"},
                    BadList{"an empty tag", [](nlohmann::json& m) { mission(m, 1)["tag"] = ""; },
                            "allAchievments[1]: tag: needs a name for the mission's stored keys"},
                    BadList{"no levels",
                            [](nlohmann::json& m) { mission(m, 2)["valoreRichiesto"] = nlohmann::json::array(); },
                            "allAchievments[2]: valoreRichiesto: needs at least one level, found none"},
                    BadList{"a requirement of 0", [](nlohmann::json& m) { mission(m, 3)["valoreRichiesto"][1] = 0; },
                            "allAchievments[3]: valoreRichiesto[1]: needs a value above 0, found 0"},
                    BadList{"a reward short", [](nlohmann::json& m) { mission(m, 0)["ricompensa"].erase(0); },
                            "allAchievments[0]: ricompensa: needs a reward for each of the 6 levels, found 5"},
                    BadList{"a difficulty short", [](nlohmann::json& m) { mission(m, 0)["difficoltà"] = {1}; },
                            "allAchievments[0]: difficoltà: needs a difficulty for each of the 6 levels, found 1"},
                    BadList{"a threshold that does not grow",
                            [](nlohmann::json& m) { m["allLevels"][2]["puntiRichiesti"] = 240; },
                            "allLevels[2]: puntiRichiesti: needs more than the level before (240), found 240"},
                    BadList{"a range of 0", [](nlohmann::json& m) { m["allLevels"][7]["range"] = 0; },
                            "allLevels[7]: range: needs a value above 0, found 0"}));

TEST(ShippedMissions, SixMissionsOfFiveLevelsAndALevelTableOfThirtyWithAContinuousBar) {
    auto doc = nlohmann::json::parse(readBytes(fs::path(CUBEFILL_SOURCE_CONTENT) / kManagerFile));
    const nlohmann::json& m = doc["object"]["components"][0];
    ASSERT_GE(m["allAchievments"].size(), 6u);
    for (const auto& a : m["allAchievments"]) {
        // Adds the mission's tag to any failure below, which would otherwise not tell which
        // mission it was.
        SCOPED_TRACE(a["tag"].get<std::string>());
        const auto& required = a["valoreRichiesto"];
        const auto& reward = a["ricompensa"];
        EXPECT_GE(required.size(), 5u);
        // Starts at 1 because each level is compared with the one before. `reward` is read with
        // the same index, so it must be at least as long as `required`.
        for (size_t l = 1; l < required.size(); ++l) {
            EXPECT_GT(required[l].get<int>(), required[l - 1].get<int>());
            EXPECT_GT(reward[l].get<int>(), reward[l - 1].get<int>());
        }
        for (const auto& stars : a["difficoltà"]) EXPECT_TRUE(stars >= 1 && stars <= 3);
        for (const char* pair : {"nome", "descrizione_0", "descrizione_1"})
            for (const auto& text : a[pair]) EXPECT_FALSE(text.get<std::string>().empty()) << pair;
    }
    const auto& table = m["allLevels"];
    ASSERT_GE(table.size(), 30u);
    // Starting from 0 makes the first level's range equal to its own threshold. The bar begins at
    // threshold minus range, so a range equal to the step puts that start on the previous
    // threshold: with 100 followed by 240, the range must be 140, and the bar is empty at 100
    // points.
    int previous = 0, previousStep = 0;
    for (const auto& l : table) {
        const int step = l["puntiRichiesti"].get<int>() - previous;
        EXPECT_EQ(l["range"].get<int>(), step);
        EXPECT_GE(step, previousStep);  // levels come more slowly later
        previous = l["puntiRichiesti"].get<int>();
        previousStep = step;
    }
}
