// The fill pad: judging a pressed cell, the order of what a clearing press or
// entry leaves behind, the colour choice, the pad reset, and the two
// moments when the pad must not touch a cube: after game over, and when the
// cleared newest cube is gone before the next one comes.
#include <gtest/gtest.h>

#include <algorithm>

#include "PadInput.h"
#include "PlayScene.h"
#include "platform/anim/Animator.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {

// Dereferences currentCubeManager without a check, so call it only while a target lives. Once a
// cleared cube is gone the pointer turns null and stays so until the next cube comes.
CubeManager& target(PlayScene& s) { return *s.gm().currentCubeManager; }

// Asks the cube's pattern, not the cell objects. It gives -1 when the pattern has no present cell,
// and the callers use the result as an index, so a -1 must not be passed on.
int firstPresentCell(const CubeManager& c) {
    for (int i = 0; i < 9; ++i)
        if (c.cube.cell(i)) return i;
    return -1;
}

GameObject& cellOf(CubeManager& c, int i) { return *c.Cubes[size_t(i)]; }
// The pad's own mark for cell `i`, a different object from the cell that cellOf finds in the cube.
// A wrong press shows the mark but draws nothing into the cube.
GameObject& mark(PlayScene& s, int i) { return *s.gm().lines[size_t(i)]; }

// A segment told to go can still be found by its tag, so those already being destroyed are left
// out. The count is therefore right in the same frame as a clear or reset.
size_t liveSegments(PlayScene& s) {
    size_t n = 0;
    for (GameObject* o : s.engine.findGameObjectsWithTag("swipe"))
        if (!o->isDestroying()) ++n;
    return n;
}

// Makes a mystery box the target, with the pattern of the present target.
CubeManager& mysteryBoxAsTarget(PlayScene& s) {
    // The order matters: the box gets its pattern before getCubes runs on it, and it must sit in
    // the lastCube slot before assignCube, which is told only the slot's index.
    gameManager& gm = s.gm();
    GameObject* box = s.engine.instantiate(gm.mysteryBox_prefab, gm.panel.get());
    auto* c = box->getComponent<CubeManager>();
    c->cube = gm.lastCube_scriptable;
    c->getCubes();
    gm.lastCube[size_t(gm.currentCube)] = box;
    gm.assignCube(gm.currentCube);
    return *c;
}

// Presses every missing cell of the target but the last.
int pressAllButLastMissing(PlayScene& s) {
    // Works on a copy, so the presses cannot change the list under the loop. With {1, 4, 7}
    // missing it presses 1 and 4 and returns 7, the cell whose fill clears the cube. The list must
    // not be empty, since back() needs an element.
    std::vector<int> missing = target(s).mancanti;
    for (size_t k = 0; k + 1 < missing.size(); ++k) s.gm().Press(missing[k]);
    return missing.back();
}

}  // namespace

// --- judgement

enum class Cell { MissingAndEmpty, MissingFilledAlready, Present, MysteryBoxMissing };

struct JudgementCase {
    const char* name;
    Cell cell;
    bool fills;  // the cell becomes present; otherwise a life goes
    bool takesTheSelectedColour;
};

// GoogleTest finds this by argument lookup and prints the case's name in its output; without it
// the struct would show as raw bytes.
void PrintTo(const JudgementCase& c, std::ostream* os) { *os << c.name; }

class Judgement : public ::testing::TestWithParam<JudgementCase> {};

// A run starts with two lives, so a right fill leaves 2 and a wrong one 1. Each case prepares the
// cell first, and only the last Press is judged.
TEST_P(Judgement, FillsAMissingEmptyCellAndChargesALifeForAnyOther) {
    const JudgementCase c = GetParam();
    PlayScene s(3);
    gameManager& gm = s.gm();
    s.frames(1);
    CubeManager& cube = c.cell == Cell::MysteryBoxMissing ? mysteryBoxAsTarget(s) : target(s);
    // Any index but the starting 0 would do: a fill that ignored the selection could otherwise
    // pass by accident.
    gm.colorStatment = 3;
    int index = c.cell == Cell::Present ? firstPresentCell(cube) : cube.mancanti.front();
    ASSERT_GE(index, 0);
    if (c.cell == Cell::MissingFilledAlready) {
        // With a single missing cell the preparing press would clear the cube and reset the pad,
        // and the second press would no longer meet a filled cell.
        ASSERT_GE(cube.mancanti.size(), 2u) << "the first fill must not clear the cube";
        gm.Press(index);
        gm.canCheck[size_t(index)] = true;  // as a bound doIt would free it
    }
    // Read after the preparing press, so for a cell filled already this is the colour of that
    // first fill, which the wrong press must leave as it is.
    const Color before = cube.cellColor(index);
    const bool presentBefore = cellOf(cube, index).activeSelf();

    gm.Press(index);

    EXPECT_TRUE(cellOf(cube, index).activeSelf());
    EXPECT_EQ(gm.lives, c.fills ? 2 : 1);
    EXPECT_EQ(gm.tx_lives->text, c.fills ? "2" : "1");
    // No frame runs between the press and these checks, so they see what Press itself does, before
    // the animator has moved on.
    EXPECT_EQ(cube.anim->isTriggerSet("wrong"), !c.fills);
    if (c.fills) {
        EXPECT_FALSE(presentBefore);
        EXPECT_EQ(cube.cellColor(index), c.takesTheSelectedColour ? Color(gm.color[3]) : before);
    } else {
        EXPECT_EQ(cube.cellColor(index), before) << "nothing is drawn into the cube on a wrong fill";
    }
    // Right or wrong, the cell is used: its mark shows and it takes no more.
    EXPECT_TRUE(mark(s, index).activeSelf());
    EXPECT_FALSE(gm.canCheck[size_t(index)]);
}

// The mystery box case is the one where the two flags differ: the cell fills and no life goes, yet
// the selected colour is not taken.
INSTANTIATE_TEST_SUITE_P(
    Cases, Judgement,
    ::testing::Values(JudgementCase{"missing and empty", Cell::MissingAndEmpty, true, true},
                      JudgementCase{"missing and filled already", Cell::MissingFilledAlready, false, false},
                      JudgementCase{"present", Cell::Present, false, false},
                      JudgementCase{"mystery box keeps its colour", Cell::MysteryBoxMissing, true, false}));

TEST(Pad, AUsedCellTakesNoSecondPressOrEntryUntilTheReset) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    s.frames(1);
    const int present = firstPresentCell(target(s));
    gm.Press(present);
    ASSERT_EQ(gm.lives, 1);
    // Counted after the first press, which may have left a segment of its own; the test is that
    // the refused press and entry add none.
    const size_t segments = liveSegments(s);
    gm.Press(present);
    // An entry counts only during a swipe, so the swipe is switched on by hand. Otherwise hover
    // would be ignored for that reason and not because the cell is used.
    gm.lineMode = true;
    gm.hover(present);
    EXPECT_EQ(gm.lives, 1);
    EXPECT_EQ(liveSegments(s), segments);
}

TEST(Pad, TheSecondWrongFillFromTwoLivesEndsTheRun) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    s.frames(1);
    std::vector<int> present;
    // Two different present cells are needed, because a used cell refuses a second press: pressing
    // the same one twice would stop at one life.
    for (int i = 0; i < 9; ++i)
        if (target(s).cube.cell(i)) present.push_back(i);
    ASSERT_GE(present.size(), 2u);
    gm.Press(present[0]);
    EXPECT_FALSE(gm.isDead);
    gm.Press(present[1]);
    EXPECT_EQ(gm.lives, 0);
    EXPECT_EQ(gm.tx_lives->text, "0");
    EXPECT_TRUE(gm.isDead);
}

// --- what a clear leaves behind

TEST(Pad, AClearingPressKeepsTheSwipeGoingWithItsMarkAndAFreshSegment) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    s.frames(1);
    const int last = pressAllButLastMissing(s);
    s.frames(1);
    // Kept as an ObjectRef because the press replaces gm.previousLine; the old segment must still
    // be at hand to see that it was told to go.
    const ObjectRef before = gm.previousLine;
    gm.Press(last);

    EXPECT_EQ(gm.points, 1);
    // The clear stopped the swipe and reset the pad; the press then went on.
    EXPECT_TRUE(gm.lineMode);
    EXPECT_TRUE(mark(s, last).activeSelf());
    EXPECT_FALSE(gm.canCheck[size_t(last)]);
    EXPECT_TRUE(before->isDestroying()) << "the segments before the clear go";
    ASSERT_TRUE(gm.previousLine);
    EXPECT_FALSE(gm.previousLine->isDestroying());
    // The fresh segment starts at the mark of the clearing cell, so the swipe can be drawn on from
    // there into the next cube.
    EXPECT_EQ(gm.prevLineManager->pos1, gm.lines[size_t(last)]);
    EXPECT_TRUE(gm.shared().isSwiping);
}

// The counterpart of the clearing press: hover does not start the swipe again after the clear has
// stopped it, so lineMode stays off, though the mark and a segment are still left behind.
TEST(Pad, AClearingEntryEndsTheSwipe) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    s.frames(1);
    const int last = pressAllButLastMissing(s);
    gm.lineMode = true;
    gm.hover(last);

    EXPECT_EQ(gm.points, 1);
    EXPECT_FALSE(gm.lineMode);
    EXPECT_TRUE(mark(s, last).activeSelf());
    ASSERT_TRUE(gm.previousLine);
    EXPECT_FALSE(gm.previousLine->isDestroying());
    // Further cells are ignored until the next press.
    const int other = firstPresentCell(target(s));
    // A present cell would cost a life if it were judged, so two lives left prove that the entry
    // was ignored.
    gm.hover(other);
    EXPECT_EQ(gm.lives, 2);
}

// At 60 frames a second the checks fall on both sides of each moment: 5 and 7 frames around 0.1 s,
// then 25 and 28 frames around 0.1 + 0.34 = 0.44 s.
TEST(Pad, TheResetFreesTheCellsAfterPointOneAndHidesTheMarksPointThreeFourLater) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    s.frames(1);
    const int last = pressAllButLastMissing(s);
    gm.Press(last);  // the clear
    // The cleared cube is still the target here, as no other has been assigned, so its missing
    // cells are the ones just used.
    const std::vector<int> used = target(s).mancanti;

    s.frames(5);  // 0.083 s
    for (int i : used) EXPECT_FALSE(gm.canCheck[size_t(i)]);
    // This is the segment the clearing press made after the clear; those drawn before it are
    // already going.
    EXPECT_EQ(liveSegments(s), 1u);

    s.frames(2);  // 0.117 s
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(gm.canCheck[size_t(i)]) << "cell " << i;
    EXPECT_EQ(liveSegments(s), 0u);
    for (int i : used) {
        EXPECT_TRUE(mark(s, i).activeSelf());
        // The marks outlive the freeing of their cells because they play their closing state first
        // and are hidden only when the second wait is over.
        EXPECT_EQ(mark(s, i).getComponent<Animator>()->currentState(), "end");
    }

    s.frames(18);  // 0.417 s
    for (int i : used) EXPECT_TRUE(mark(s, i).activeSelf());
    s.frames(3);  // 0.467 s
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(mark(s, i).activeSelf()) << "mark " << i;
}

// --- colours

TEST(Colours, OneChangeIsTakenPerPointThreeFourSeconds) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    s.frames(1);
    pad.keys({"r"});
    EXPECT_EQ(gm.colorStatment, 1);
    pad.keys({"t"});
    s.frames(17);  // 0.3 s after the change
    // This key lands 19 frames after "r", at 0.317 s, and is still refused. The "u" below lands 23
    // frames after it, at 0.383 s, and is taken. Refused keys are dropped, not queued.
    pad.keys({"y"});
    EXPECT_EQ(gm.colorStatment, 1);
    s.frames(3);  // past 0.34 s
    pad.keys({"u"});
    EXPECT_EQ(gm.colorStatment, 4);
    EXPECT_EQ(gm.activePointer, gm.pointer[4]);
}

TEST(Colours, APadKeyWinsOverAColourKeyInTheSameFrame) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    s.frames(1);
    pad.keys({"q", "r"});
    // The used cell shows that "q" reached cell 0, and the two checks after it show that "r" did
    // not even start a colour change.
    EXPECT_FALSE(gm.canCheck[0]);
    EXPECT_EQ(gm.colorStatment, 0);
    EXPECT_FALSE(gm.animatingColors);
}

TEST(Colours, TheOldPointerHidesAndReselectingTheSameColourLeavesNone) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    s.frames(1);
    ASSERT_EQ(gm.activePointer, gm.pointer[0]);
    gm.changeColor(2);
    // Both pointers show right after a change, since the old one is hidden only when its time has
    // run. The 0.4 s waits outlast the 0.34 s of a change.
    EXPECT_TRUE(gm.pointer[0]->activeSelf());
    EXPECT_TRUE(gm.pointer[2]->activeSelf());
    s.seconds(0.4);
    EXPECT_FALSE(gm.pointer[0]->activeSelf());
    // The old and the new pointer are the same object this time, so the hiding of the old one
    // leaves no pointer shown.
    gm.changeColor(2);
    s.seconds(0.4);
    for (auto& p : gm.pointer) EXPECT_FALSE(p->activeSelf());
}

TEST(Colours, AShownMarkKeepsItsColourUntilTheResetThenAllTakeTheNewOne) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    s.frames(1);
    const int present = firstPresentCell(target(s));
    gm.Press(present);
    gm.changeColor(1);
    EXPECT_EQ(mark(s, present).getComponent<Image>()->color, Color(gm.color[0]));
    // The flag records that a shown mark still has the old colour; the reset below repaints it and
    // clears the flag. Hidden marks take the new colour at once.
    EXPECT_TRUE(gm.refreshLines);
    for (int i = 0; i < 9; ++i)
        if (i != present) {
            EXPECT_EQ(mark(s, i).getComponent<Image>()->color, Color(gm.color[1]));
        }

    gm.deleteLines();
    // Longer than the whole reset of 0.1 + 0.34 s, so the marks have been hidden and repainted by
    // now.
    s.seconds(0.5);
    for (int i = 0; i < 9; ++i) EXPECT_EQ(mark(s, i).getComponent<Image>()->color, Color(gm.color[1]));
    EXPECT_FALSE(gm.refreshLines);
}

// --- when the pad must leave the cubes alone

TEST(Pad, AfterGameOverNoInputChangesTheRunsResult) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    pad.waitForTheFadeIn();
    // A score above zero and a single life: one wrong fill ends the run, and a later change of the
    // score in either direction would show.
    gm.points = 3;
    gm.lives = 1;
    CubeManager& cube = target(s);
    gm.Press(firstPresentCell(cube));
    ASSERT_TRUE(gm.isDead);
    const int finalScore = gm.points;
    // Read after the game over, so whatever that step books itself is already in the baseline.
    const int playerPoints = s.engine.findWithTag("achievment")->getComponent<achievmentsManager>()->points;
    // By now canCheck is true again and cannot be what stops the input below. Only the ended run
    // can, and it must do so for direct calls, keys and the mouse alike.
    s.seconds(0.2);  // the reset at game over frees the cells again

    const int missing = cube.mancanti.front();
    gm.Press(missing);
    gm.lineMode = true;
    gm.hover(firstPresentCell(cube));
    pad.keys({"a"});
    pad.mouseDownAt(pad.cell(missing));
    pad.mouseTo(pad.cell(4));
    pad.mouseUp();

    EXPECT_EQ(gm.lives, 0);
    EXPECT_EQ(gm.points, finalScore);
    EXPECT_FALSE(cellOf(cube, missing).activeSelf());
    EXPECT_EQ(s.engine.findWithTag("achievment")->getComponent<achievmentsManager>()->points, playerPoints);
    EXPECT_EQ(liveSegments(s), 0u);
}

TEST(Pad, WithNoLivingTargetAPressOrEntryDoesNothingAndTheCellWaitsForTheNextCube) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    s.frames(1);
    s.clearTarget();  // the newest and only cube
    ASSERT_TRUE(gm.HavetoAssign);
    // The cleared cube lives on for a moment, so the test waits for its manager to go. The result
    // is asserted because until gives up after its time limit.
    ASSERT_TRUE(s.until([&] { return !gm.currentCubeManager; }, 2));
    s.seconds(0.5);  // the reset is long over

    gm.Press(4);
    gm.lineMode = true;
    gm.hover(5);
    EXPECT_EQ(gm.lives, 2);
    // The cells must stay free: a press used up with no cube to judge it would block that cell
    // when the next cube arrives.
    EXPECT_TRUE(gm.canCheck[4]);
    EXPECT_TRUE(gm.canCheck[5]);
    EXPECT_FALSE(mark(s, 4).activeSelf());
    EXPECT_EQ(liveSegments(s), 0u);

    ASSERT_TRUE(s.until([&] { return gm.totalCubes == 2; }));
    CubeManager& next = target(s);
    const int missing = next.mancanti.front();
    gm.Press(missing);
    EXPECT_TRUE(cellOf(next, missing).activeSelf());
}

// --- the mouse and touches through the pointer events

TEST(Pad, AMouseSwipeFillsTheCellsItEntersWhileTheButtonIsDown) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    pad.waitForTheFadeIn();
    CubeManager& cube = target(s);
    // Two missing cells are needed, one to press and one to enter. Both are fills, so the lives
    // stay at 2.
    ASSERT_GE(cube.mancanti.size(), 2u);
    const int a = cube.mancanti[0], b = cube.mancanti[1];
    pad.mouseTo(pad.cell(b));  // entering with the button up uses nothing
    EXPECT_TRUE(gm.canCheck[size_t(b)]);
    pad.mouseDownAt(pad.cell(a));
    EXPECT_TRUE(gm.lineMode);
    pad.mouseTo(pad.cell(b));
    EXPECT_TRUE(cellOf(cube, a).activeSelf());
    EXPECT_TRUE(cellOf(cube, b).activeSelf());
    pad.mouseUp();
    EXPECT_FALSE(gm.lineMode);
    EXPECT_EQ(gm.lives, 2);
}

TEST(Pad, OnTheTouchPathTheFirstTouchSwipesAndEscapePauses) {
    // Touch mode is set through the setup callback rather than on the running scene, and isPc is
    // asserted below to make sure the game took the touch path.
    PlayScene s(3, CUBEFILL_SOURCE_CONTENT, [](Engine& e) { e.touchMode = true; });
    gameManager& gm = s.gm();
    PadInput pad(s);
    pad.waitForTheFadeIn();
    ASSERT_FALSE(gm.isPc);
    CubeManager& cube = target(s);
    ASSERT_GE(cube.mancanti.size(), 2u);
    const int a = cube.mancanti[0], b = cube.mancanti[1];
    // Capturing by reference is fine here, because PadInput::frame runs the frame, and with it
    // this function, before it returns.
    pad.frame([&](Input& in) { in.touchBegin(0, pad.cell(a)); });
    EXPECT_TRUE(gm.lineMode);
    pad.frame([&](Input& in) { in.touchMove(0, pad.cell(b)); });
    EXPECT_TRUE(cellOf(cube, b).activeSelf());
    EXPECT_TRUE(gm.prevLineManager->useTouch);
    pad.frame([](Input& in) { in.touchEnd(0); });
    EXPECT_FALSE(gm.lineMode);
    EXPECT_FALSE(gm.shared().isSwiping);
    pad.keys({"escape"});
    EXPECT_TRUE(gm.isPause);
}

// A tap shorter than a frame must press and let go like a longer one, by
// touch and by mouse: the cell is judged, and nothing is left held.
struct TapCase {
    const char* name;
    bool touch;
    bool withinOneFrame;
};

void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class QuickTap : public ::testing::TestWithParam<TapCase> {};

// All four cases must end alike: the first cell filled and used, no swipe, no segment and both
// lives left.
TEST_P(QuickTap, PressesTheCellAndLeavesNothingHeld) {
    const TapCase& c = GetParam();
    PlayScene s(3, CUBEFILL_SOURCE_CONTENT, [&c](Engine& e) { e.touchMode = c.touch; });
    gameManager& gm = s.gm();
    PadInput pad(s);
    pad.waitForTheFadeIn();
    CubeManager& cube = target(s);
    ASSERT_GE(cube.mancanti.size(), 2u);
    const int a = cube.mancanti[0], b = cube.mancanti[1];
    const Vec2 at = pad.cell(a);
    // The touch calls return nothing; returning them just leaves the lambda before the mouse part.
    auto down = [&](Input& in) {
        if (c.touch) return in.touchBegin(0, at);
        in.mouseMove(at);
        in.mousePress();
    };
    auto up = [&](Input& in) {
        if (c.touch) return in.touchEnd(0);
        in.mouseRelease();
    };
    // The short tap feeds both events in one call, so the frame's pointer step finds press and
    // release together. The long tap gives each its own frame.
    if (c.withinOneFrame) {
        pad.frame([&](Input& in) {
            down(in);
            up(in);
        });
    } else {
        pad.frame(down);
        pad.frame(up);
    }
    s.frames(1);
    EXPECT_TRUE(cellOf(cube, a).activeSelf());
    EXPECT_FALSE(gm.canCheck[size_t(a)]);
    EXPECT_FALSE(gm.lineMode);
    EXPECT_FALSE(gm.shared().isSwiping);
    EXPECT_EQ(liveSegments(s), 0u);
    // Passing over the next cell with nothing pressed fills nothing.
    if (!c.touch) pad.mouseTo(pad.cell(b));
    // For the mouse this shows that moving on after the tap does not fill like a swipe; for touch
    // no further input was fed.
    EXPECT_FALSE(cellOf(cube, b).activeSelf());
    EXPECT_EQ(gm.lives, 2);
}

INSTANTIATE_TEST_SUITE_P(Taps, QuickTap,
                         ::testing::Values(TapCase{"touch over two frames", true, false},
                                           TapCase{"touch within one frame", true, true},
                                           TapCase{"mouse over two frames", false, false},
                                           TapCase{"mouse within one frame", false, true}));
