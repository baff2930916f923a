// A perfect: the floating points label, the background's next colour
// combination, the arrows and the perfect count behind the skill rating.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "platform/anim/Animator.h"
#include "play/Game_colorTransitions.h"
#include "play/animation_perfect.h"

using namespace cf;
using namespace cf::test;

namespace {

// Finds the labels by object name among the canvas's direct children. A label that has played out
// and is being destroyed is not counted.
std::vector<std::string> floatingLabels(PlayScene& s) {
    std::vector<std::string> texts;
    for (GameObject* o : s.gm().mainCanvas->children())
        if (o->name == "PointsAdder" && !o->isDestroying()) texts.push_back(o->getComponent<Label>()->text);
    return texts;
}

// The first background's animator, the partner of state[0]; its "cmb" parameter follows that
// number.
Animator& background(PlayScene& s) { return *s.gm().sfondi->anim[0]; }

}  // namespace

TEST(Perfect, ShowsPlusFiveCountsForTheRatingMovesTheBackgroundAndPlaysTheArrows) {
    PlayScene s;
    gameManager& gm = s.gm();
    s.frames(1);
    const achievments& perfects = gm.managerAchievment->allAchievments[3];
    // One more perfect must stay below the value required for the current level, or the clear
    // would also complete the mission and the count checked below might not simply rise by one.
    ASSERT_GT(perfects.valoreRichiesto.at(size_t(perfects.lvl)), perfects.valoreAttuale + 1);
    const int missionBefore = perfects.valoreAttuale;
    s.clearAsPerfect();
    EXPECT_EQ(gm.points, 5);
    EXPECT_EQ(gm.nPerfetti, 1);
    EXPECT_EQ(perfects.valoreAttuale, missionBefore + 1);
    EXPECT_EQ(floatingLabels(s), std::vector<std::string>{"+5"});
    EXPECT_EQ(gm.sfondi->state[0], 1);
    EXPECT_EQ(background(s).getInteger("cmb"), 1);
    // The points and parameters change within the clear itself, but the animators enter their new
    // states only when a frame runs.
    s.frames(1);
    EXPECT_EQ(gm.arrows->currentState(), "play");
    EXPECT_EQ(background(s).currentState(), "cmb1");
    // The label plays out and goes by itself; the perfect panel is never shown.
    s.seconds(1);
    EXPECT_TRUE(floatingLabels(s).empty());
    EXPECT_FALSE(gm.panelPerfect->activeSelf());
}

TEST(Perfect, APlainClearShowsNoLabelAndLeavesTheBackground) {
    PlayScene s;
    gameManager& gm = s.gm();
    s.frames(1);
    CubeManager& c = *gm.currentCubeManager;
    // The present cells get one colour and the fills another, so the finished cube is mixed and
    // earns the plain single point.
    for (auto& cell : c.Cubes) cell->getComponent<Image>()->color = Color(gm.color[0]);
    PlayScene::fillAll(c, Color(gm.color[1]));
    ASSERT_EQ(gm.points, 1);
    EXPECT_TRUE(floatingLabels(s).empty());
    EXPECT_EQ(gm.nPerfetti, 0);
    EXPECT_EQ(gm.sfondi->state[0], 0);
}

// Combination 0 is only the starting look. After 8 the count goes back to 1, so the ninth perfect
// gives 1 again and not 0.
TEST(Perfect, NinePerfectsStepTheBackgroundThroughItsEightCombinationsAndRoundAgain) {
    PlayScene s;
    gameManager& gm = s.gm();
    gm.forcedPerfect = true;
    s.frames(1);
    std::vector<int> cmb;
    for (int i = 0; i < 9; ++i) {
        ASSERT_TRUE(s.untilNextTarget());
        s.clearAsPerfect();
        cmb.push_back(background(s).getInteger("cmb"));
    }
    EXPECT_EQ(cmb, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 1}));
    EXPECT_EQ(gm.nPerfetti, 9);
    // Only the first background has moved: the draw of iSfondi does not choose which state is
    // stepped.
    EXPECT_EQ(gm.sfondi->state, (std::array<int, 4>{1, 0, 0, 0}));
}

TEST(Perfect, TwoPerfectsInARowNeverDrawTheSameBackgroundIndex) {
    PlayScene s(7);
    gameManager& gm = s.gm();
    s.frames(1);
    gm.completedPerfect();
    // Both start at 0, so the first draw of a run is 1, 2 or 3.
    EXPECT_GE(gm.iSfondi, 1);
    // Calling completedPerfect directly gives 400 draws without playing cubes, enough for each of
    // the four indices to turn up while neighbours must differ.
    std::array<int, 4> drawn{};
    for (int i = 0; i < 400; ++i) {
        gm.completedPerfect();
        ASSERT_NE(gm.iSfondi, gm.iSfondiPrev);
        ASSERT_GE(gm.iSfondi, 0);
        ASSERT_LT(gm.iSfondi, 4);
        ++drawn[size_t(gm.iSfondi)];
    }
    for (int n : drawn) EXPECT_GT(n, 0);
}

TEST(Perfect, WhilePointsAreDoubledAddsTenAndShowsPlusTen) {
    PlayScene s;
    gameManager& gm = s.gm();
    gm.forcedPerfect = true;
    s.frames(1);
    // The doubling must be running before the clear, since the 5 points become 10 when they are
    // added, and the label shows the doubled amount.
    gm.startSequence(gm.mystery_points(10));
    s.clearAsPerfect();
    EXPECT_EQ(gm.points, 10);
    EXPECT_EQ(floatingLabels(s), std::vector<std::string>{"+10"});
}

TEST(Perfect, ThreePerfectsOfThreeOneColourCubesRateOneHundredWithThreeStars) {
    PlayScene s;
    gameManager& gm = s.gm();
    gm.forcedPerfect = true;
    s.frames(1);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(s.untilNextTarget());
        s.clearAsPerfect();
    }
    gm.lose();
    // Three perfects out of three one-colour cubes make 3 / 3, a rating of 100. The stars appear
    // over time, hence the wait before they are checked.
    EXPECT_EQ(gm.skills, 100);
    s.seconds(2.1);
    for (auto& star : gm.star_obj) EXPECT_TRUE(star->activeSelf());
}

TEST(Perfect, OnARandomlyColouredCubeCountsTooSoTheRatingCanPassOneHundred) {
    PlayScene s;
    gameManager& gm = s.gm();
    s.frames(1);
    gm.nPerfettiTotali = 1;  // one one-colour cube cleared earlier
    gm.nPerfetti = 1;
    CubeManager& c = *gm.currentCubeManager;
    // With the flag off, this cube does not raise nPerfettiTotali, yet finishing it in one colour
    // raises nPerfetti. The rating is then 2 / 1, or 200, with no cap at 100.
    c.isPerfect = false;  // born in mixed colours, finished in one
    s.clearAsPerfect();
    EXPECT_EQ(gm.nPerfetti, 2);
    gm.lose();
    EXPECT_EQ(gm.skills, 200);
}

TEST(Perfect, TheBackgroundCycleStartsAgainWithEachRun) {
    PlayScene s;
    s.frames(1);
    s.gm().completedPerfect();
    s.gm().completedPerfect();
    ASSERT_EQ(s.gm().sfondi->state[0], 2);
    // Loading replaces the scene's objects, so the manager is fetched anew through s.gm() each
    // time; a reference kept from before would dangle.
    s.engine.loadSceneNow("Game");
    s.frames(1);
    EXPECT_EQ(s.gm().sfondi->state[0], 0);
    EXPECT_EQ(background(s).getInteger("cmb"), 0);
    EXPECT_EQ(s.gm().iSfondi, 0);
}

// The perfect panel's closing event hides it and brings the time scale back,
// but never lifts a pause.
struct PanelEnd {
    bool paused;
    float timeScaleAfter;
};

void PrintTo(const PanelEnd& c, std::ostream* os) { *os << (c.paused ? "paused" : "running"); }

class PerfectPanelEnd : public ::testing::TestWithParam<PanelEnd> {};

TEST_P(PerfectPanelEnd, HidesThePanelAndLeavesAPauseAlone) {
    PlayScene s;
    gameManager& gm = s.gm();
    s.frames(1);
    gm.panelPerfect->setActive(true);
    // A pause holds the time scale at 0, and the closing event must leave it there. The other case
    // starts from 0.5 to show that the event really sets it back to 1.
    if (GetParam().paused) gm.pause();
    else s.engine.time().timeScale = 0.5f;
    gm.panelPerfect->getComponent<animation_perfect>()->AFTER_ANIMATION();
    EXPECT_FALSE(gm.panelPerfect->activeSelf());
    EXPECT_EQ(s.engine.time().timeScale, GetParam().timeScaleAfter);
    EXPECT_EQ(gm.isPause, GetParam().paused);
}

INSTANTIATE_TEST_SUITE_P(Cases, PerfectPanelEnd, ::testing::Values(PanelEnd{false, 1}, PanelEnd{true, 0}));

TEST(PerfectPanel, ItsAnimationTintsTheHolderAndHidesItAtTheEnd) {
    PlayScene s;
    gameManager& gm = s.gm();
    s.frames(1);
    auto& panel = *gm.panelPerfect->getComponent<animation_perfect>();
    gm.panelPerfect->setActive(true);
    s.frames(2);
    // The tint goes from colore[0] at the start to colore[1] by the end, and the holder keeps the
    // last one after the panel is hidden.
    EXPECT_EQ(panel.holder->color, panel.colore[0]);
    s.seconds(1);
    EXPECT_FALSE(gm.panelPerfect->activeSelf());
    EXPECT_EQ(panel.holder->color, panel.colore[1]);
    panel.setColor(99);  // no such tint: the colour stays
    EXPECT_EQ(panel.holder->color, panel.colore[1]);
}
