// The state dump carries every field of the play field's components, the
// launch-wide ones of the run controller included, so a bug report shows
// the whole run.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "platform/content/StateDump.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {

// Searches the objects in dump order and returns the first component that matches both path and
// type, so for cubes that share a path it finds only the earliest one listed. An object with the
// right path but no such component does not end the search. The result points into `dump`, which
// must outlive it; nullptr means nothing matched.
const nlohmann::json* fieldsOf(const nlohmann::json& dump, const std::string& path, const std::string& type) {
    for (const auto& o : dump["objects"])
        if (o["path"] == path)
            for (const auto& c : o["components"])
                if (c["type"] == type) return &c["fields"];
    return nullptr;
}

// One row of the table: where the component sits, its type string in the dump, and the field names
// it must have. Extra fields in the dump do not fail the row, so this is a lower bound and not an
// exact list.
struct Listed {
    const char* path;
    const char* type;
    std::vector<const char*> names;
};

// GoogleTest finds this by argument-dependent lookup and labels a failing row with its component
// type instead of raw bytes.
void PrintTo(const Listed& l, std::ostream* os) { *os << l.type; }

}  // namespace

// Instantiated, the suite is called PlayField/DumpedFields, so the plain TEST further down can use
// the name DumpedFields without two fixture classes meeting in one suite.
class DumpedFields : public ::testing::TestWithParam<Listed> {};

TEST_P(DumpedFields, AreAllThere) {
    PlayScene s;
    // The first cube spawns during the first frame; before that there is no Canvas/Field/Cube to
    // look up.
    s.frames(2);
    const nlohmann::json dump = dumpState(s.engine);
    const nlohmann::json* fields = fieldsOf(dump, GetParam().path, GetParam().type);
    // Fatal, because the loop below dereferences the pointer.
    ASSERT_NE(fields, nullptr);
    // Only the key has to be there; a field whose value is null still passes.
    for (const char* name : GetParam().names) EXPECT_TRUE(fields->contains(name)) << name;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    PlayField, DumpedFields,
    ::testing::Values(
        Listed{"Manager", "gameManager",
               {"box_cases", "color", "colorDeath", "colorStatment", "recordSprite", "recordDescription",
                "recordTitle", "cube", "lines", "pointer", "vfxObject", "activePointer", "sceneLoader", "lastCube",
                "skillTitle", "star_obj", "lastCube_scriptable", "CubePref", "mysteryBox_prefab",
                "mysteryEffect_prefab", "pointsAdder_prefab", "swipe_prefab", "notify_prefab",
                "advancedNotify_prefab", "panelAdvancedNotify", "panelNotify", "panel", "thisCanvas", "mainCanvas",
                "lineCanvas", "points", "lives", "tx_points", "tx_lives", "tx_level", "songName", "deadAnim",
                "pauseAnim", "pausePanel", "deadPanel", "panelPerfect", "death", "scoredPoints", "tx_record",
                "earnedPoints", "day0_text", "isPause", "time", "HavetoAssign", "lineMode", "canCheck",
                "forcedPerfect", "JustStart", "NumberCubes", "totalCubes", "currentCube", "costant_points", "isPc",
                "screenCostant", "currentSpeed", "accelerazione", "nPerfetti", "nPerfettiTotali", "skills", "speed",
                "numberCases", "listaNumeri", "currentCase", "mystery", "level", "numberNotifics",
                "txNumberNotifics", "x", "x2", "selector", "isDead", "toCheck", "songManager", "soundMan",
                "soundManager", "languageSelector", "achievment", "managerAchievment", "TimeManager", "language",
                "pointsToReach", "currentCubeManager", "record", "isEffecting", "goalCompleted", "refreshLines",
                "haveToShowNotifics", "isPlaying", "hasNotifyRecord", "isSwiping", "previousLine",
                "prevLineManager", "animatingColors", "sfondi", "iSfondi", "iSfondiPrev", "allNotify",
                "allNotifyStatic", "showed", "total", "staticNumber", "tx_staticNumber", "arrows"}},
        Listed{"Canvas/Field/Cube", "CubeManager",
               {"isMysteryBox", "isTutorial", "punti", "speed", "cube", "mancanti", "GameManager", "lightmanager",
                "VFX", "Cubes", "VFXcubes", "manager", "anim", "perfect", "isAnimating", "isPerfect",
                "cube_colorStatment", "cube_color", "reportColor", "forcePerfect"}},
        Listed{"Canvas/Selector", "selectorManager", {"GameManager", "target", "speed", "isAnimating"}},
        Listed{"Canvas/Background", "Game_colorTransitions", {"anim", "state"}},
        Listed{"Canvas/PerfectPanel", "animation_perfect", {"GameManager", "holder", "colore"}}));
// clang-format on

TEST(DumpedFields, ShowTheRunAsItStandsAndNameEachCubeExactly) {
    PlayScene s;
    // Two cubes fall: copies of one template, sharing one path.
    ASSERT_TRUE(s.until([&] { return s.engine.findGameObjectsWithTag("cube").size() == 2; }, 5));
    // A snapshot: no frame runs after it, so the live objects read below still stand as they were
    // dumped.
    const nlohmann::json dump = dumpState(s.engine);
    const nlohmann::json& gm = *fieldsOf(dump, "Manager", "gameManager");
    // The height of PlayScene's default 540 by 960 screen.
    EXPECT_EQ(gm["screenCostant"], 960);
    EXPECT_EQ(gm["totalCubes"], 2);
    EXPECT_EQ(gm["color"].size(), 5u);

    const auto cubes = s.engine.findGameObjectsWithTag("cube");
    const GameObject* target = &s.gm().currentCubeManager->gameObject();
    // A reference to a component is dumped as the id and path of the object that owns it.
    // Comparing the whole JSON object also rules out extra keys.
    EXPECT_EQ(gm["currentCubeManager"], nlohmann::json({{"id", target->instanceId()}, {"path", "Canvas/Field/Cube"}}));
    EXPECT_EQ(gm["lastCube"][0]["id"], cubes[0]->instanceId());
    EXPECT_EQ(gm["lastCube"][1]["id"], cubes[1]->instanceId());
    // The paths are equal, so only the ids tell the two cubes apart.
    EXPECT_EQ(gm["lastCube"][1]["path"], gm["lastCube"][0]["path"]);
    // Only two cubes have spawned, so the third slot is still empty and must be dumped as null.
    EXPECT_TRUE(gm["lastCube"][2].is_null());

    // The newer cube's cells are its own, not the first cube's.
    const nlohmann::json* newer = nullptr;
    // Looked up by id, since fieldsOf would stop at the first cube on the shared path.
    for (const auto& o : dump["objects"])
        if (o["id"] == cubes[1]->instanceId())
            for (const auto& c : o["components"])
                if (c["type"] == "CubeManager") newer = &c["fields"];
    ASSERT_NE(newer, nullptr);
    EXPECT_EQ((*newer)["cube_color"], gm["color"]);  // the run's own palette
    const auto& cells = cubes[1]->getComponent<CubeManager>()->Cubes;
    for (size_t i = 0; i < cells.size(); ++i) EXPECT_EQ((*newer)["Cubes"][i]["id"], cells[i]->instanceId()) << i;
    // Had the copy kept references to the other cube's cells, these two ids would be equal.
    EXPECT_NE((*newer)["Cubes"][0]["id"], cubes[0]->getComponent<CubeManager>()->Cubes[0]->instanceId());
}
