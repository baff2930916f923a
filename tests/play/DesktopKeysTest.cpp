// The desktop player's keys beyond the pad letters: the digits for all five
// colours, Escape beside "p" to pause, "p" or Escape to resume, and a run
// that pauses itself when the window loses the focus or is minimised.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PadInput.h"
#include "PlayScene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Button.h"
#include "play/pauseSystem.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {

// One colour change is taken per 0.34 s.
constexpr double kColourChange = 0.35;

struct KeysCase {
    const char* name;
    std::vector<std::string> keys;  // all down in one frame
    int colour;                     // selected after the frame
    int pressedCell;                // -1: none
    bool paused;
};

void PrintTo(const KeysCase& c, std::ostream* os) { *os << c.name; }

class DesktopKeys : public testing::TestWithParam<KeysCase> {};

}  // namespace

// The digits come last in the key order: a pad key, "p"/Escape or a letter
// colour key in the same frame wins.
TEST_P(DesktopKeys, TheFirstKeyInTheOrderActs) {
    const KeysCase& c = GetParam();
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    s.frames(1);
    pad.keys({"3"});  // away from the first colour, so that "1" is a change
    ASSERT_EQ(gm.colorStatment, 2);
    s.seconds(kColourChange);

    pad.keys(c.keys);
    EXPECT_EQ(gm.colorStatment, c.colour);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(gm.canCheck[size_t(i)], i != c.pressedCell) << "cell " << i;
    EXPECT_EQ(gm.isPause, c.paused);
    const bool changed = c.pressedCell < 0 && !c.paused;
    EXPECT_EQ(gm.animatingColors, changed);
    if (changed) {
        EXPECT_EQ(gm.activePointer, gm.pointer[size_t(c.colour)]);
    }
}

INSTANTIATE_TEST_SUITE_P(Frames, DesktopKeys,
                         testing::Values(KeysCase{"OneChoosesTheFirstColour", {"1"}, 0, -1, false},
                                         KeysCase{"FiveChoosesTheFifth", {"5"}, 4, -1, false},
                                         KeysCase{"ThreeReselectsTheThirdAndCounts", {"3"}, 2, -1, false},
                                         KeysCase{"APadKeyWinsOverADigit", {"1", "s"}, 2, 4, false},
                                         KeysCase{"ALetterColourKeyWinsOverADigit", {"1", "u"}, 4, -1, false},
                                         KeysCase{"EscapeWinsOverADigit", {"2", "escape"}, 2, -1, true},
                                         KeysCase{"APadKeyWinsOverEscape", {"escape", "e"}, 2, 2, false}),
                         [](const auto& c) { return std::string(c.param.name); });

TEST(PauseKeys, EscapeAndPPauseAndEitherResumesThroughTheClosingAnimation) {
    for (const char* pauseKey : {"escape", "p"})
        for (const char* resumeKey : {"escape", "p"}) {
            SCOPED_TRACE(std::string(pauseKey) + " then " + resumeKey);
            PlayScene s(3);
            gameManager& gm = s.gm();
            PadInput pad(s);
            s.frames(1);
            pad.keys({pauseKey});
            ASSERT_TRUE(gm.isPause);
            s.frames(3);
            pad.keys({resumeKey});
            EXPECT_TRUE(gm.isPause);  // the panel closes first
            s.frames(kClosingFrames + 2);
            EXPECT_FALSE(gm.isPause);
            EXPECT_EQ(s.engine.time().timeScale, 1);
            EXPECT_FALSE(gm.pausePanel->activeSelf());
        }
}

TEST(PauseKeys, AKeyDuringTheClosingChangesNothing) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    s.frames(1);
    pad.keys({"p"});
    s.frames(3);
    gm.pausePanel->find("Card/Restart")->getComponent<Button>()->click();
    pad.keys({"escape"});  // would resume, were the panel not closing
    EXPECT_EQ(gm.pausePanel->getComponent<pauseSystem>()->sceneToLoad, "Game");
}

TEST(PauseKeys, EscapeDoesNothingOnceTheRunIsOver) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    s.frames(1);
    gm.lose();
    s.frames(1);
    pad.keys({"escape"});
    pad.keys({"p"});
    EXPECT_FALSE(gm.isPause);
    EXPECT_FALSE(gm.pausePanel->activeSelf());
    EXPECT_EQ(s.engine.time().timeScale, 1);
}

// --- leaving the window

TEST(AutoPause, LosingTheFocusOrMinimisingPausesARunningRun) {
    for (bool minimise : {false, true}) {
        SCOPED_TRACE(minimise ? "minimised" : "focus lost");
        PlayScene s(3);
        gameManager& gm = s.gm();
        PadInput pad(s);
        s.frames(1);
        pad.frame([&](Input& in) { minimise ? in.windowMinimise(true) : in.windowFocus(false); });
        EXPECT_TRUE(gm.isPause);
        EXPECT_EQ(s.engine.time().timeScale, 0);
        EXPECT_TRUE(gm.pausePanel->activeInHierarchy());
        // Coming back leaves the run paused for the player.
        pad.frame([&](Input& in) { minimise ? in.windowMinimise(false) : in.windowFocus(true); });
        s.frames(30);
        EXPECT_TRUE(gm.isPause);
    }
}

TEST(AutoPause, DoesNothingWhilePausedOrOnceTheRunIsOver) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    s.frames(1);
    gm.pause();
    s.frames(20);  // the opening animation has played
    const std::string state = gm.pauseAnim->currentState();
    pad.frame([](Input& in) { in.windowFocus(false); });
    EXPECT_EQ(gm.pauseAnim->currentState(), state);  // not opened again

    PlayScene over(3);
    PadInput overPad(over);
    over.frames(1);
    over.gm().lose();
    overPad.frame([](Input& in) { in.windowMinimise(true); });
    EXPECT_FALSE(over.gm().isPause);
    EXPECT_EQ(over.engine.time().timeScale, 1);
}

TEST(AutoPause, AClosingThatEndsWhileAwayPausesAgain) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    s.frames(1);
    gm.pause();
    s.frames(3);
    pad.keys({"p"});
    pad.frame([](Input& in) { in.windowFocus(false); });
    s.frames(kClosingFrames + 2);
    EXPECT_TRUE(gm.isPause);
    EXPECT_EQ(s.engine.time().timeScale, 0);
    EXPECT_TRUE(gm.pausePanel->activeInHierarchy());
    // And a "p" then resumes it.
    pad.frame([](Input& in) { in.windowFocus(true); });
    s.frames(3);
    pad.keys({"p"});
    s.frames(kClosingFrames + 2);
    EXPECT_FALSE(gm.isPause);
}
