// A tutorial scene that could not run is refused with one clear line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../play/ChangedContent.h"
#include "TutorialScene.h"

using namespace cf;
using namespace cf::test;

namespace {
// The built-in content with the tutorial controller changed.
struct BrokenTutorial : ChangedContent {
    explicit BrokenTutorial(const std::function<void(nlohmann::json&)>& change)
        : ChangedContent("scenes/Tutorial.json", [&](nlohmann::json& scene) {
              // Only the first component of an object named "Manager" is handed to the change, so
              // the controller must stay first in that object's list. Objects without a name fall
              // back to "" and are passed over.
              for (auto& obj : scene["objects"])
                  if (obj.value("name", "") == "Manager") change(obj["components"][0]);
          }) {}
};

struct BadTutorial {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* line;
};

// gtest finds this by argument-dependent lookup and prints the case's label instead of the
// struct's raw bytes.
void PrintTo(const BadTutorial& b, std::ostream* os) { *os << b.what; }
}  // namespace

class RefusedTutorialScene : public ::testing::TestWithParam<BadTutorial> {};

TEST_P(RefusedTutorialScene, StopsTheLaunchWithOneLine) {
    // Declared before the scene, so it is destroyed after it and the changed content outlives the
    // engine that reads it.
    BrokenTutorial content(GetParam().change);
    TutorialScene s(content.dir.path());
    s.frames(1);
    ASSERT_TRUE(s.engine.quitRequested());
    EXPECT_EQ(s.engine.exitStatus(), 2);
    ASSERT_FALSE(s.engine.logLines().empty());
    const std::string& line = s.engine.logLines().back();
    // The message must name the file and the JSON path of the object; the object's index is left
    // open, so reordering the scene does not break the test.
    EXPECT_NE(line.find("scenes/Tutorial.json: /objects/"), std::string::npos) << line;
    EXPECT_NE(line.find(GetParam().line), std::string::npos) << line;
    EXPECT_EQ(line.find('\n'), std::string::npos);
    EXPECT_EQ(s.engine.findWithTag("manager"), nullptr);
}

// Each case breaks one rule and expects that rule's own message. Erasing card 4 leaves four
// buttons for five pointers, hence "at least 5"; the second case cuts the pointers to two as well,
// so that the fixed minimum of 3 is what gets reported. Colour 5 is the first value past the
// palette's 0 to 4.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedTutorialScene,
    ::testing::Values(BadTutorial{"fewer buttons than pointers", [](nlohmann::json& m) { m["card"].erase(4); },
                                  "card: needs at least 5 colour buttons"},
                      BadTutorial{"fewer than three buttons",
                                  [](nlohmann::json& m) {
                                      m["pointer"] = {m["pointer"][0], m["pointer"][1]};
                                      m["card"] = {m["card"][0], m["card"][1]};
                                  },
                                  "card: needs at least 3 colour buttons"},
                      BadTutorial{"eight cell colours", [](nlohmann::json& m) { m["coloriAvanzati1"].erase(0); },
                                  "coloriAvanzati1: needs nine palette indices"},
                      BadTutorial{"a colour outside the palette",
                                  [](nlohmann::json& m) { m["coloriAvanzati2"][4] = 5; },
                                  "coloriAvanzati2[4]: needs a palette index from 0 to 4, found 5"},
                      BadTutorial{"two hints", [](nlohmann::json& m) { m["animazione"].erase(2); },
                                  "animazione: needs three hints, found 2"}));
