// The tutorial run: three texts, two cubes, one life, and the game at the end.
#include <gtest/gtest.h>

#include "TutorialScene.h"
#include "platform/store/SettingsStore.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {
const char* kHint[] = {"Canvas/Hints/Hint0", "Canvas/Hints/Hint1", "Canvas/Hints/Hint2"};

bool cardTakesClicks(TutorialScene& s, int i) { return s.lm().card[size_t(i)]->interactable; }
}  // namespace

TEST(TutorialRun, PlayedByKeyboardFromTheFirstTextToTheGame) {
    TutorialScene s;
    // Before any input, on the very first frame.
    s.frames(1);
    EXPECT_EQ(s.counter(), "1/3");
    EXPECT_EQ(s.description(), s.lm().tutorialInfo_description1[0]);
    s.waitForTheFadeIn();
    // The info panel's button has the focus.
    EXPECT_EQ(s.engine.keyboardFocus().focused(), &s.at("Canvas/TutorialInfo/Card/Button"));

    s.next();
    EXPECT_FALSE(s.infoShown());
    EXPECT_TRUE(s.at(kHint[0]).activeSelf());
    // Cells 1 and 7 are the first cube's gaps.
    s.keys({"w", "x"});
    // The points come with the next text, 0.84 s after the clear.
    s.seconds(0.75);
    EXPECT_EQ(s.text("Canvas/HUD/Points"), "0");
    EXPECT_EQ(s.counter(), "1/3");
    s.seconds(0.15);
    EXPECT_TRUE(s.infoShown());
    EXPECT_EQ(s.counter(), "2/3");
    EXPECT_EQ(s.description(), s.lm().tutorialInfo_description2[0]);
    EXPECT_EQ(s.text("Canvas/HUD/Points"), "1");
    EXPECT_EQ(s.engine.keyboardFocus().focused(), &s.at("Canvas/TutorialInfo/Card/Button"));

    s.next();
    EXPECT_TRUE(s.at(kHint[1]).activeSelf());
    // The "Got it" of the hint takes the focus and runs fase2_2.
    EXPECT_EQ(s.engine.keyboardFocus().focused(), &s.at("Canvas/Hints/Hint1/GotIt"));
    s.key("return");
    s.frames(2);
    EXPECT_FALSE(s.at(kHint[1]).activeSelf());
    EXPECT_TRUE(s.at(kHint[2]).activeSelf());
    s.key("t");
    s.keys({"a", "s", "d"});
    s.seconds(0.9);
    EXPECT_EQ(s.counter(), "3/3");
    EXPECT_EQ(s.description(), s.lm().tutorialInfo_description3[0]);
    EXPECT_EQ(s.text("Canvas/HUD/Points"), "2");
    EXPECT_EQ(s.text("Canvas/HUD/Lives"), "1");

    EXPECT_EQ(s.engine.store().getString("Tutorial"), "");
    s.key("return");
    // Stored in the frame of the press, with the fade still to run.
    EXPECT_EQ(s.engine.store().getString("Tutorial"), "true");
    EXPECT_EQ(s.engine.sceneName(), "Tutorial");
    EXPECT_TRUE(s.until([&] { return s.engine.sceneName() == "Game"; }, 3));
}

TEST(TutorialRun, APadPressWithNoLivingTutorialCubeDoesNothing) {
    TutorialScene s;
    s.waitForTheFadeIn();
    // Before phase 1 there is no cube.
    s.keys({"q", "w", "x"});
    EXPECT_EQ(s.lm().lives, 1);
    EXPECT_TRUE(s.lm().canCheck[0]);
    EXPECT_TRUE(s.engine.findGameObjectsWithTag("swipe").empty());

    s.next();
    s.keys({"w", "x"});
    s.seconds(0.9);
    // The cleared cube went with its clear; the second is not set yet.
    ASSERT_FALSE(s.lm().currentCubeManager);
    s.keys({"q", "e", "s"});
    EXPECT_EQ(s.lm().lives, 1);
    EXPECT_FALSE(s.at("Canvas/WrongPanel").activeSelf());
}

TEST(TutorialRun, PhaseOneShutsOnlyTheOnScreenColourButtons) {
    TutorialScene s;
    s.waitForTheFadeIn();
    s.next();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(cardTakesClicks(s, i)) << i;
    // The keys still choose a colour, and the fill takes it.
    s.key("y");
    EXPECT_EQ(s.lm().colorStatment, 3);
    s.seconds(0.4);
    s.key("w");
    CubeManager& cube = *s.lm().currentCubeManager;
    EXPECT_EQ(cube.cellColor(1), Color(s.lm().color[3]));
    // The cells it came with wear the tutorial's own colours.
    EXPECT_EQ(cube.cube_color, s.lm().color);
    EXPECT_EQ(cube.cellColor(0), Color(s.lm().color[size_t(s.lm().coloriAvanzati1[0])]));

    // Phase 2 gives back the third button only.
    s.key("x");
    s.seconds(0.9);
    s.next();
    for (int i = 0; i < 5; ++i) EXPECT_EQ(cardTakesClicks(s, i), i == 2) << i;
}

TEST(TutorialRun, PhaseTwoHoldsThePadUntilGotIt) {
    TutorialScene s;
    s.waitForTheFadeIn();
    s.next();
    s.keys({"w", "x"});
    s.seconds(0.9);
    s.next();
    ASSERT_TRUE(s.lm().currentCubeManager);
    EXPECT_FALSE(s.lm().intercatWithCircles);
    // Pressed and swiped: nothing judged, nothing drawn.
    s.keys({"a", "q"});
    s.lm().lineMode = true;
    s.lm().hover(4);
    EXPECT_EQ(s.lm().lives, 1);
    EXPECT_TRUE(s.lm().canCheck[3]);
    EXPECT_TRUE(s.lm().canCheck[4]);
    EXPECT_FALSE(s.lm().currentCubeManager->Cubes[3]->activeSelf());
    EXPECT_TRUE(s.engine.findGameObjectsWithTag("swipe").empty());

    s.at("Canvas/Hints/Hint1/GotIt").getComponent<Button>()->click();
    s.key("a");
    EXPECT_TRUE(s.lm().currentCubeManager->Cubes[3]->activeSelf());
}

TEST(TutorialRun, TheInfoPanelTakesNothingWhileItCloses) {
    TutorialScene s;
    s.waitForTheFadeIn();
    s.key("return");
    s.key("return");
    s.key("return");
    s.seconds(0.6);
    // fase1 ran once: the first cube's two gaps, listed once.
    EXPECT_EQ(s.lm().step, 0);
    EXPECT_EQ(s.lm().currentCubeManager->mancanti, (std::vector<int>{1, 7}));
    EXPECT_FALSE(s.lm().cubeBig2->activeSelf());
}

TEST(TutorialRun, OneLifeAndTheFailurePanelAtExactlyZero) {
    TutorialScene s;
    s.waitForTheFadeIn();
    // Escape does nothing here.
    s.key("escape");
    s.frames(2);
    EXPECT_TRUE(s.infoShown());
    EXPECT_EQ(s.engine.time().timeScale, 1);

    s.next();
    // Cell 0 is there already: the one life goes.
    s.key("q");
    EXPECT_EQ(s.lm().lives, 0);
    EXPECT_EQ(s.text("Canvas/HUD/Lives"), "0");
    EXPECT_TRUE(s.at("Canvas/WrongPanel").activeSelf());
    s.frames(1);
    EXPECT_EQ(s.engine.keyboardFocus().focused(), &s.at("Canvas/WrongPanel/Card/Retry"));

    // Further wrong fills go below zero and show nothing new; the pad still works.
    s.at("Canvas/WrongPanel").setActive(false);
    s.key("e");
    EXPECT_EQ(s.lm().lives, -1);
    EXPECT_EQ(s.text("Canvas/HUD/Lives"), "0");
    EXPECT_FALSE(s.at("Canvas/WrongPanel").activeSelf());
    s.key("w");
    EXPECT_TRUE(s.lm().currentCubeManager->Cubes[1]->activeSelf());

    // The panel's button starts the tutorial again.
    s.at("Canvas/WrongPanel").setActive(true);
    s.at("Canvas/WrongPanel/Card/Retry").getComponent<Button>()->click();
    const GameObject* before = &s.lm().gameObject();
    EXPECT_TRUE(s.until([&] { return s.engine.findWithTag("manager") != before; }, 3));
    EXPECT_EQ(s.engine.sceneName(), "Tutorial");
    EXPECT_EQ(s.lm().lives, 1);
}
