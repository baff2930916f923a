// The pause panel and the ways out of a run: resume after the closing
// animation, restart and exit from the pause, restart and menu from the
// results.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PadInput.h"
#include "PlayScene.h"
#include "platform/ui/Button.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {

// The fade out to another scene lasts 0.35 s.
constexpr double kFadeOut = 0.35;

Button& button(PlayScene& s, const std::string& path) {
    GameObject* o = s.engine.findByPath(path);
    if (!o) throw std::runtime_error("no object " + path);
    return *o->getComponent<Button>();
}

// As a pointer would click it: only a button that takes clicks runs.
void click(PlayScene& s, const std::string& path) {
    Button& b = button(s, path);
    ASSERT_TRUE(b.takesClick()) << path;
    b.pointerClick();
}

// The game's own scene list (the game at build index 2), or another one.
void useScenes(PlayScene& s, std::vector<ContentScenes::Entry> list = {}) {
    if (list.empty()) s.engine.setScenes(ContentScenes::open(CUBEFILL_SOURCE_CONTENT, makeRegistry()));
    else s.engine.setScenes(std::make_shared<ContentScenes>(CUBEFILL_SOURCE_CONTENT, makeRegistry(), list));
}

struct Snapshot {
    Vec2 cube, selector;
    int spawned;
    bool operator==(const Snapshot&) const = default;
};
Snapshot field(PlayScene& s) {
    return {s.gm().lastCube[0]->position(), s.selector().gameObject().position(), s.gm().totalCubes};
}

}  // namespace

TEST(Pause, FreezesTheFieldAndResumesOnlyWhenTheClosingAnimationEnds) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    s.seconds(1);
    gm.lineMode = true;
    click(s, "Canvas/HUD/PauseButton");
    EXPECT_TRUE(gm.isPause);
    EXPECT_FALSE(gm.lineMode);
    EXPECT_EQ(s.engine.time().timeScale, 0);
    EXPECT_TRUE(gm.pausePanel->activeInHierarchy());

    const Snapshot paused = field(s);
    s.seconds(5);  // longer than the spawn interval
    EXPECT_EQ(field(s), paused);

    click(s, "Canvas/PausePanel/Card/Resume");
    s.frames(kClosingFrames - 3);
    EXPECT_TRUE(gm.isPause);
    EXPECT_EQ(s.engine.time().timeScale, 0);
    EXPECT_EQ(field(s), paused);
    s.frames(6);
    EXPECT_FALSE(gm.isPause);
    EXPECT_EQ(s.engine.time().timeScale, 1);
    EXPECT_FALSE(gm.pausePanel->activeSelf());
    s.seconds(0.5);
    EXPECT_NE(field(s).cube, paused.cube);
}

TEST(Pause, OpensAgainAfterAResume) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    s.frames(1);
    for (int round = 0; round < 2; ++round) {
        gm.pause();
        s.frames(20);
        click(s, "Canvas/PausePanel/Card/Resume");
        s.frames(kClosingFrames + 3);
        ASSERT_FALSE(gm.isPause) << "round " << round;
    }
}

TEST(Pause, ThePanelAnswersThePointerEvenWhenPausedDuringTheFadeIn) {
    PlayScene s(3);
    PadInput pad(s);
    s.frames(2);
    GameObject* cover = s.engine.findByPath("Fade/Cover");
    ASSERT_TRUE(cover->activeInHierarchy());
    s.gm().pause();
    // The fade goes on in real time; frozen, its cover would keep the panel's
    // buttons out of reach for good.
    s.frames(30);
    EXPECT_FALSE(cover->activeInHierarchy());
    const Vec2 resume = s.engine.findByPath("Canvas/PausePanel/Card/Resume")->position();
    pad.mouseDownAt(resume);
    pad.mouseUp();
    s.frames(kClosingFrames + 3);
    EXPECT_FALSE(s.gm().isPause);
    EXPECT_EQ(s.engine.time().timeScale, 1);
}

TEST(Pause, ExitLoadsTheMenuAtOnceWithTimeScaleOne) {
    PlayScene s(3);
    useScenes(s);
    s.frames(1);
    s.gm().pause();
    s.frames(20);
    click(s, "Canvas/PausePanel/Card/Exit");
    EXPECT_EQ(s.engine.time().timeScale, 1);
    s.seconds(kFadeOut + 0.05);
    EXPECT_EQ(s.engine.sceneName(), "Menu");
}

TEST(Pause, RestartClosesThePanelThenLoadsAFreshRun) {
    PlayScene s(3);
    useScenes(s);
    s.seconds(4);
    ASSERT_EQ(s.gm().totalCubes, 2);
    s.gm().pause();
    s.frames(20);
    click(s, "Canvas/PausePanel/Card/Restart");
    s.frames(kClosingFrames - 3);
    EXPECT_EQ(s.engine.time().timeScale, 0);
    s.seconds(0.1 + kFadeOut + 0.05);
    ASSERT_EQ(s.engine.sceneName(), "Game");
    EXPECT_EQ(s.engine.time().timeScale, 1);
    EXPECT_EQ(s.gm().totalCubes, 1);
    EXPECT_FALSE(s.gm().isPause);
}

TEST(Results, RestartReloadsBuildIndexTwoAfterItsWait) {
    PlayScene s(3);
    // Whatever the scene at index 2 is called.
    useScenes(s, {{"First", "scenes/Menu.json"},
                  {"Second", "scenes/Menu.json"},
                  {"Arena", "scenes/Game.json"},
                  {"Game", "scenes/Menu.json"}});
    s.frames(1);
    s.gm().points = 3;
    s.gm().lose();
    s.seconds(1);
    click(s, "Canvas/ResultsPanel/Buttons/Restart");  // waits 0.5 s
    s.frames(29);
    EXPECT_EQ(s.engine.sceneName(), "Game");
    s.frames(2);
    ASSERT_EQ(s.engine.sceneName(), "Arena");
    EXPECT_FALSE(s.gm().isDead);
    EXPECT_EQ(s.gm().points, 0);
}

TEST(Results, MenuFadesToTheMenuAndNoPauseComesInBetween) {
    PlayScene s(3);
    useScenes(s);
    s.frames(1);
    s.gm().lose();
    s.seconds(1);
    click(s, "Canvas/ResultsPanel/Buttons/Leaderboard");  // the service's own screen; nothing here
    click(s, "Canvas/ResultsPanel/Buttons/Menu");
    s.frames(5);
    s.gm().pause();  // the "p" key reaches it after game over too
    EXPECT_FALSE(s.gm().pausePanel->activeSelf());
    s.seconds(kFadeOut);
    EXPECT_EQ(s.engine.sceneName(), "Menu");
    EXPECT_EQ(s.engine.time().timeScale, 1);
}

TEST(Results, TheButtonsTakeNoClickUntilTheyShow) {
    PlayScene s(21);
    useScenes(s);
    PadInput pad(s);
    pad.waitForTheFadeIn();
    ObjectRef run(&s.gm().gameObject());
    s.gm().lose();
    s.frames(3);
    // Restart lies over the pad's middle column; the panel is still clear.
    Button& restart = button(s, "Canvas/ResultsPanel/Buttons/Restart");
    EXPECT_FALSE(restart.takesClick());
    pad.mouseDownAt(restart.gameObject().position());
    pad.mouseUp();
    s.seconds(1.5);
    ASSERT_TRUE(run) << "the hidden Restart button started a new run";
    EXPECT_TRUE(s.gm().isDead);

    // Shown, the same click restarts.
    EXPECT_TRUE(restart.takesClick());
    pad.mouseDownAt(restart.gameObject().position());
    pad.mouseUp();
    s.seconds(1);
    EXPECT_FALSE(run);
    EXPECT_FALSE(s.gm().isDead);
}

TEST(Pause, ThePanelsButtonsTakeClicksOnlyWhileItShows) {
    PlayScene s(3);
    s.frames(1);
    s.gm().pause();
    Button& resume = button(s, "Canvas/PausePanel/Card/Resume");
    EXPECT_FALSE(resume.takesClick()) << "before its opening animation ran";
    s.frames(20);
    EXPECT_TRUE(resume.takesClick());
    click(s, "Canvas/PausePanel/Card/Resume");
    s.frames(kClosingFrames + 3);
    EXPECT_FALSE(resume.takesClick());
}
