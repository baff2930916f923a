// The pause and results panels by keyboard alone: the focus starts on the
// main button, Tab walks the panel's own buttons in reading order, and
// Return presses the focused one only once it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PadInput.h"
#include "PlayScene.h"
#include "platform/anim/Animator.h"
#include "platform/ui/KeyboardFocus.h"

using namespace cf;
using namespace cf::test;

namespace {

std::string focusedPath(PlayScene& s) {
    GameObject* f = s.engine.keyboardFocus().focused();
    return f ? f->path() : "";
}

std::vector<std::string> tabs(PlayScene& s, PadInput& pad, int n) {
    std::vector<std::string> seen;
    for (int i = 0; i < n; ++i) {
        pad.keys({"tab"});
        seen.push_back(focusedPath(s));
    }
    return seen;
}

}  // namespace

TEST(PanelFocus, ThePausePanelStartsOnResumeAndKeepsTheFocusInside) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    s.frames(1);
    pad.keys({"p"});
    s.frames(1);  // the focus follows in the next frame's input step
    EXPECT_EQ(focusedPath(s), "Canvas/PausePanel/Card/Resume");
    EXPECT_EQ(tabs(s, pad, 4),
              (std::vector<std::string>{"Canvas/PausePanel/Card/Restart", "Canvas/PausePanel/Card/Exit",
                                        "Canvas/PausePanel/Card/MusicButton", "Canvas/PausePanel/Card/Resume"}));
    pad.keys({"return"});
    s.frames(kClosingFrames + 2);
    EXPECT_FALSE(gm.isPause);
    EXPECT_EQ(s.engine.time().timeScale, 1);
    // Back in the run, the focus is no longer in the closed panel.
    EXPECT_EQ(focusedPath(s).rfind("Canvas/PausePanel", 0), std::string::npos);
}

TEST(PanelFocus, TheResultsStartOnRestartWhichTakesAPressOnlyOnceItShows) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    s.frames(1);
    gm.lose();
    s.frames(1);
    EXPECT_EQ(focusedPath(s), "Canvas/ResultsPanel/Buttons/Restart");
    pad.keys({"return"});  // the buttons have not faded in yet
    EXPECT_NE(gm.deadAnim->currentState(), "out");
    s.seconds(0.7);
    EXPECT_EQ(tabs(s, pad, 3),
              (std::vector<std::string>{"Canvas/ResultsPanel/Buttons/Leaderboard", "Canvas/ResultsPanel/Buttons/Menu",
                                        "Canvas/ResultsPanel/Buttons/Restart"}));
    pad.keys({"space"});
    EXPECT_EQ(gm.deadAnim->currentState(), "out");  // the restart has begun
}
