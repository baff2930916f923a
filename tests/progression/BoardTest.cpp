// The missions board of the menu: its rows, their order and texts, and the
// detail card with its stars.
#include <gtest/gtest.h>

#include "../play/ChangedContent.h"
#include "../shell/MenuScene.h"
#include "progression/achi_table.h"
#include "progression/achievmentPrefab.h"

using namespace cf;
using namespace cf::test;

namespace {

// Opens the missions board of a menu whose store was filled beforehand and reads rows and detail
// card back through their object paths. A test passes a preparing function to MenuScene, lets the
// menu settle, opens the board, and then looks at the rows in display order, unfinished missions
// before completed ones. The waits after clicks and keys matter, because the board and the card
// are checked only once their change has had time to finish. The last test starts the menu on
// altered content and expects it to quit.
const std::string kBoard = "Canvas/Sections/Achievments/Card/";
const std::string kCard = kBoard + "Detail";

// Mission 0 at its last level with 199 of 200; missions 1 and 2 done.
void someProgress(Engine& e) {
    tutorialDone(e);
    e.store().setInt("games_livello", 5);
    e.store().setInt("games_valore", 199);
    e.store().setString("cubes_completed", "true");
    e.store().setString("score_completed", "true");
}

// Rows already marked for destruction can still be among the children, so they are left out to
// count just the rows that stay.
std::vector<GameObject*> rows(MenuScene& s) {
    std::vector<GameObject*> out;
    for (GameObject* r : s.at(kBoard + "List")->children())
        if (!r->isDestroying()) out.push_back(r);
    return out;
}
std::string label(GameObject* row, const char* child) { return row->find(child)->getComponent<Label>()->text; }

void openBoard(MenuScene& s) {
    s.click("Canvas/Main/Missions");
    s.seconds(0.5);
}

// Gives the shown state of the three stars from first to last, so a wrong order fails as well as a
// wrong number.
std::vector<bool> lit(MenuScene& s) {
    std::vector<bool> out;
    for (int i = 0; i < 3; ++i) out.push_back(s.shown(kCard + "/Card/Stars/Star" + std::to_string(i) + "/Star"));
    return out;
}

}  // namespace

TEST(Board, UnfinishedRowsComeFirstWithTheirLevelProgressAndReward) {
    MenuScene s(someProgress);
    s.seconds(1.2);
    openBoard(s);
    auto list = rows(s);
    ASSERT_EQ(list.size(), 6u);
    std::vector<std::string> titles;
    for (GameObject* r : list) titles.push_back(label(r, "Title"));
    EXPECT_EQ(titles, (std::vector<std::string>{"Regular", "Perfectionist", "Painter", "Mystery hunter", "Cube rain",
                                                "Scorer"}));
    GameObject* regular = list[0];
    EXPECT_EQ(label(regular, "Description"), "Play 200 games");
    EXPECT_EQ(label(regular, "Level"), "LV5");
    // 199 of 200 is 99.5 percent and is cut to 99, so an unfinished level does not read as 100%.
    EXPECT_EQ(label(regular, "Percentage"), "99%");
    EXPECT_EQ(label(regular, "Reward/Label"), "2500");
    auto* row = regular->getComponent<achievmentPrefab>();
    // The row's colour is picked by the same zero-based level that its label shows: LV5 takes
    // color[5], the sixth entry.
    EXPECT_EQ(regular->getComponent<Image>()->color, row->color[5]);
    EXPECT_EQ(label(list[1], "Percentage"), "0%");
    EXPECT_EQ(label(list[1], "Level"), "LV0");
    EXPECT_EQ(list[4]->getComponent<Image>()->sprite.path, "images/button.png");
    EXPECT_EQ(list[4]->find("Icon/Image")->getComponent<Image>()->sprite.path, "images/icon_missions.png");
    // No player level is stored, so it counts as 0, and the bar shows it plus one.
    EXPECT_EQ(s.text(kBoard + "LevelBar/Level"), "LEVEL 1");
}

TEST(Board, OpeningItTwiceLeavesOneSetOfRows) {
    MenuScene s(someProgress);
    s.seconds(1.2);
    openBoard(s);
    s.click(kBoard + "Back");
    s.seconds(0.5);
    openBoard(s);
    EXPECT_EQ(rows(s).size(), 6u);
    // The tag search covers the whole engine and not just the list, so rows of the first opening
    // left elsewhere would raise this count.
    EXPECT_EQ(s.engine.findGameObjectsWithTag("boxes").size(), 6u);
}

TEST(Board, TheCardLightsAStarPerDifficultyAndItsCloseTurnsThemOff) {
    MenuScene s(someProgress);
    s.seconds(1.2);
    openBoard(s);
    // These pointers serve the three card openings below, so the board must not be closed and
    // reopened in between.
    auto list = rows(s);
    // Regular at its last level: difficulty 3.
    list[0]->getComponent<Button>()->click();
    s.seconds(0.3);
    ASSERT_TRUE(s.shown(kCard));
    EXPECT_EQ(lit(s), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(s.text(kCard + "/Card/Title"), "Regular");
    EXPECT_EQ(s.text(kCard + "/Card/TitleShadow"), "Regular");
    EXPECT_EQ(s.text(kCard + "/Card/Level"), "5");
    EXPECT_EQ(s.text(kCard + "/Card/Reward"), "2500");
    EXPECT_EQ(s.focused(), kCard + "/Card/Close");

    // A row reached while the card is open opens nothing and closes nothing.
    s.missions().ShowDetailedBoard(3);
    EXPECT_TRUE(s.shown(kCard));
    EXPECT_EQ(s.text(kCard + "/Card/Title"), "Regular");

    s.key("return");  // the card's own close
    s.seconds(0.4);
    EXPECT_FALSE(s.shown(kCard));
    // The stars have to be off again here, because the next card is expected to light one and the
    // last card none.
    EXPECT_EQ(lit(s), (std::vector<bool>{false, false, false}));

    // Perfectionist on its first level: difficulty 1, one star.
    list[1]->getComponent<Button>()->click();
    s.seconds(0.3);
    EXPECT_EQ(lit(s), (std::vector<bool>{true, false, false}));
    s.key("escape");  // Escape closes the card first, the board stays
    s.seconds(0.4);
    EXPECT_FALSE(s.shown(kCard));
    EXPECT_TRUE(s.shown("Canvas/Sections/Achievments"));

    // A level of difficulty 0 lights none.
    s.missions().allAchievments[4].difficoltà[0] = 0;
    // Row 2 is Painter, mission 4, still at level 0, so its card reads the entry just changed. The
    // row was built before that change, which shows that the difficulty is looked up when the card
    // opens.
    list[2]->getComponent<Button>()->click();
    s.seconds(0.3);
    EXPECT_TRUE(s.shown(kCard));
    EXPECT_EQ(lit(s), (std::vector<bool>{false, false, false}));
}

TEST(Board, WithEveryMissionDoneOnlyCompletedRowsShow) {
    MenuScene s([](Engine& e) {
        tutorialDone(e);
        for (const char* tag : {"games", "cubes", "score", "perfect", "colors", "boxes"})
            e.store().setString(std::string(tag) + "_completed", "true");
    });
    s.seconds(1.2);
    openBoard(s);
    auto list = rows(s);
    ASSERT_EQ(list.size(), 6u);
    for (GameObject* r : list) {
        // A completed row carries no Button at all, so there is nothing to click that could open a
        // card for it.
        EXPECT_EQ(r->getComponent<Button>(), nullptr);
        EXPECT_EQ(label(r, "Done"), "COMPLETED");
    }
    EXPECT_EQ(list[0]->find("Icon/Image")->getComponent<Image>()->sprite.path, "images/icon_play.png");
}

TEST(Board, TheMenuRefusesTooFewStarsOrRowColours) {
    struct Case {
        const char* file;
        std::function<void(nlohmann::json&)> change;
        const char* says;
    } cases[] = {
        {"scenes/Menu.json",
         [](nlohmann::json& doc) {
             // The detail card's star list, two of three.
             std::function<void(nlohmann::json&)> walk = [&](nlohmann::json& j) {
                 // The type is asked for only on objects, since value() throws on any other kind
                 // of JSON. Erasing index 2 leaves two stars.
                 if (j.is_object() && j.value("type", "") == "achi_table") j["star"].erase(2);
                 if (j.is_object() || j.is_array())
                     for (auto& v : j) walk(v);
             };
             walk(doc);
         },
         "has 2 stars; the missions need 3"},
        {"templates/AchievmentBox.json",
         [](nlohmann::json& doc) {
             // Index 6 is the seventh colour, so six remain for missions of up to seven levels.
             for (auto& c : doc["object"]["components"])
                 if (c["type"] == "achievmentPrefab") c["color"].erase(6);
         },
         "has 6 colours; the missions have up to 7 levels"},
    };
    for (const Case& c : cases) {
        // Declared before the scene so that it is destroyed after it: the scene's content path
        // points into this folder.
        ChangedContent changed(c.file, c.change);
        MenuScene s(tutorialDone, changed.dir.path().string());
        s.frames(1);
        EXPECT_TRUE(s.engine.quitRequested()) << c.file;
        EXPECT_EQ(s.engine.exitStatus(), 2);
        // Must be an ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(s.engine.logLines().empty());
        EXPECT_NE(s.engine.logLines().back().find(c.says), std::string::npos) << s.engine.logLines().back();
    }
}
