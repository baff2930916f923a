// The player level: thresholds passed in a run and outside it, the
// new-level panel, and the level bar of the results.
#include <gtest/gtest.h>

#include "Managers.h"
#include "platform/ui/Button.h"
#include "progression/levelSlider.h"

using namespace cf;
using namespace cf::test;

namespace {
// Raises the player level by adding points and checks when the new-level panel opens and how the
// level bar fills. `livello` counts from 0 and is the index of the next threshold in allLevels,
// while the panel and the bar show it plus one. During a run a rise is only flagged and lose()
// then opens the panel; with the results up or with no scene, it opens at once. The bar tests call
// lose() first, then set level and points directly and have levelStuff() draw them, at once or
// animated.
std::string panelText(const levelNotifics& p) { return p.newLevel_description->text; }
}  // namespace

TEST(PlayerLevel, ARiseInARunWaitsForGameOverAndARiseAfterItShowsAtOnce) {
    PlayScene s;
    gameManager& gm = s.gm();
    achievmentsManager& missions = missionsOf(s.engine);
    levelNotifics& panel = *missions.LevelNotifics;
    s.frames(1);
    // Exactly the required points are enough: reaching the threshold counts as passing it.
    missions.addPoints(missions.allLevels[0].puntiRichiesti);
    EXPECT_EQ(missions.livello, 1);
    EXPECT_EQ(s.engine.store().getInt("livello"), 1);
    EXPECT_TRUE(gm.haveToShowNotifics);
    EXPECT_FALSE(panel.newLevel_Panel->activeSelf());
    EXPECT_EQ(gm.level, 1);  // the next run counts with it

    gm.lose();
    EXPECT_TRUE(panel.isShowing);
    EXPECT_TRUE(panel.newLevel_Panel->activeSelf());
    EXPECT_EQ(panel.newLevel_level->text, "2");
    EXPECT_EQ(panelText(panel), "You have reached level 2.\nNow you will earn points 2 times faster than level 1.");

    // isShowing drops with the click itself, while the panel object stays active a little longer
    // and is checked after 0.6 s.
    panel.newLevel_Panel->find("Card/Close")->getComponent<Button>()->click();
    EXPECT_FALSE(panel.isShowing);
    s.seconds(0.6);
    EXPECT_FALSE(panel.newLevel_Panel->activeSelf());

    // While the results show, the next threshold opens the panel at once.
    missions.addPoints(missions.allLevels[1].puntiRichiesti - missions.points);
    // The amount added was the threshold minus the points already held, so the total lands exactly
    // on the second threshold.
    EXPECT_EQ(missions.livello, 2);
    EXPECT_TRUE(panel.newLevel_Panel->activeSelf());
    EXPECT_EQ(panel.newLevel_level->text, "3");

    // The next run multiplies by the new level.
    s.engine.loadScene("Game");
    s.frames(1);
    // Fetched anew, since `gm` refers to the manager of the scene just left. The stored level 2
    // gives a multiplier of 3.
    EXPECT_EQ(s.gm().level, 3);
}

TEST(PlayerLevel, OutsideARunSeveralThresholdsRiseStepByStepAndThePanelEndsOnTheLast) {
    Managers boot;
    achievmentsManager& missions = boot.missions();
    // One addition passes the thresholds at index 0, 1, 2 and 3, which makes four rises and a
    // panel that reads 5.
    missions.addPoints(missions.allLevels[3].puntiRichiesti);
    EXPECT_EQ(missions.livello, 4);
    EXPECT_EQ(boot.engine.store().getInt("livello"), 4);
    EXPECT_EQ(boot.panel().newLevel_level->text, "5");
}

TEST(PlayerLevel, AtTheTopTheCheckDoesNothingAndTheBarIsFull) {
    PlayScene s;
    achievmentsManager& missions = missionsOf(s.engine);
    const int top = int(missions.allLevels.size());
    // This is one past the last index of allLevels, so there is no next threshold, and neither the
    // check nor the bar may look one up.
    missions.livello = top;
    missions.points = 900;
    s.gm().lose();
    missions.checkLevel();
    EXPECT_EQ(missions.livello, top);
    levelSlider& bar = *missions.slide->getComponent<levelSlider>();
    missions.levelStuff(false);
    EXPECT_EQ(bar.slide->value, 1);
    EXPECT_EQ(bar.punti->text, "900/900");
    EXPECT_EQ(bar.level->text, "LEVEL " + std::to_string(top + 1));
}

TEST(LevelBar, FillsFromTheLevelsStartAndClimbsOnlyUpward) {
    PlayScene s;
    achievmentsManager& missions = missionsOf(s.engine);
    const levels& second = missions.allLevels[1];
    missions.livello = 1;
    missions.points = second.puntiRichiesti - 1;
    s.frames(1);
    s.gm().lose();
    levelSlider& bar = *missions.slide->getComponent<levelSlider>();

    // Just below the threshold: (points - (threshold - range)) / range, at once.
    missions.levelStuff(false);
    EXPECT_FLOAT_EQ(bar.slide->value, float(second.range - 1) / float(second.range));
    EXPECT_EQ(bar.punti->text, std::to_string(missions.points) + "/" + std::to_string(second.puntiRichiesti));
    EXPECT_EQ(bar.level->text, "LEVEL 2");

    // Animated: nothing for 0.5 s, then 50 steps, each a delayed call of
    // 0.02 s (two frames at 60 a second), to the target.
    bar.slide->value = 0;
    missions.points = second.puntiRichiesti - second.range / 2;
    missions.levelStuff(true);
    s.seconds(0.45);
    EXPECT_EQ(bar.slide->value, 0);
    // 0.75 s have now passed, 0.25 s of them stepping. At two frames a step that is about 7 of the
    // 50 steps, so the bar is well short of 0.5.
    s.seconds(0.3);
    EXPECT_GT(bar.slide->value, 0);
    EXPECT_LT(bar.slide->value, 0.5f);
    // 50 steps of two frames take about 1.67 s, so the climb ends about 2.17 s after the call,
    // within the 2.75 s waited in total.
    s.seconds(2);
    EXPECT_FLOAT_EQ(bar.slide->value, 0.5f);

    // A lower target: set in one go after the wait.
    missions.points = second.puntiRichiesti - second.range;
    // The points now equal the level's start, threshold minus range, so the target is 0.
    missions.levelStuff(true);
    s.seconds(0.45);
    EXPECT_FLOAT_EQ(bar.slide->value, 0.5f);
    s.seconds(0.1);
    EXPECT_EQ(bar.slide->value, 0);
}

TEST(PlayerLevel, ThePanelKeepsItsFirstLanguageAndTheBarFollowsTheMissions) {
    PlayScene s;
    achievmentsManager& missions = missionsOf(s.engine);
    // Changed after the managers were made, so the panel stays English, while the bar takes its
    // wording from the refreshed missions.
    speak(s.engine, kItalian);
    s.frames(1);
    s.gm().lose();
    missions.showNotifics();
    EXPECT_EQ(missions.LevelNotifics->newLevel_title->text, "NEW LEVEL!");
    EXPECT_EQ(panelText(*missions.LevelNotifics),
              "You have reached level 1.\nNow you will earn points 1 times faster than level 1.");
    missions.levelStuff(false);
    EXPECT_EQ(missions.slide->getComponent<levelSlider>()->level->text, "LIVELLO 1");
}

TEST(PlayerLevel, ItalianPanelReadsItsOwnTexts) {
    // Stored before the managers are made, which is early enough for the panel to pick up Italian.
    Managers boot([](Engine& e) { e.store().setString("Language", "1"); });
    boot.missions().addPoints(boot.missions().allLevels[0].puntiRichiesti);
    EXPECT_EQ(boot.panel().newLevel_title->text, "NUOVO LIVELLO!");
    EXPECT_EQ(panelText(boot.panel()),
              "Hai raggiunto il livello 2.\nAdesso guadagnerai punti 2 volte più velocemente rispetto al livello 1.");
}
