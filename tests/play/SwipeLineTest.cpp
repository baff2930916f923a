// The swipe segments: their geometry, the chain a swipe leaves, and the
// trailing segment going on release, also while the run is paused.
#include <gtest/gtest.h>

#include "PadInput.h"
#include "PlayScene.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {
std::vector<lineManager*> segments(PlayScene& s) {
    std::vector<lineManager*> out;
    for (GameObject* o : s.engine.findGameObjectsWithTag("swipe"))
        if (!o->isDestroying()) out.push_back(o->getComponent<lineManager>());
    return out;
}
}  // namespace

struct Direction {
    const char* name;
    Vec2 offset;  // pixels from the fixed end
    float angle;
};

void PrintTo(const Direction& d, std::ostream* os) { *os << d.name; }

class SegmentGeometry : public ::testing::TestWithParam<Direction> {};

TEST_P(SegmentGeometry, SpansTheEndsAtTheirAngleInLayoutUnits) {
    const Direction d = GetParam();
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    pad.waitForTheFadeIn();
    const Vec2 from = pad.cell(4);
    s.engine.input().mousePress();  // a segment follows the mouse while its button is down
    gm.createSwipeLine(4);
    pad.mouseTo(from + d.offset);

    lineManager& line = *gm.prevLineManager;
    GameObject& bar = *line.Line;
    EXPECT_NEAR(line.rotation, d.angle, 1e-3);
    EXPECT_NEAR(bar.transform.rotation, d.angle, 1e-3);
    EXPECT_NEAR(line.lenght, 120.f, 1e-3);
    // 579 layout units span the 960 pixels of the screen.
    EXPECT_NEAR(bar.size().x, 120.f * 579.f / 960.f, 1e-3);
    EXPECT_NEAR(bar.size().y, 4.8f, 1e-6);
    EXPECT_NEAR(bar.position().x, from.x, 1e-3);
    EXPECT_NEAR(bar.position().y, from.y, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Cases, SegmentGeometry,
                         ::testing::Values(Direction{"right", {120, 0}, 0}, Direction{"up", {0, 120}, 90},
                                           Direction{"left", {-120, 0}, 180}, Direction{"down", {0, -120}, -90}));

TEST(SwipeLines, ASwipeAcrossThreeCellsPinsTwoSegmentsAndTheTrailingOneGoesOnRelease) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    pad.waitForTheFadeIn();
    gm.lives = 9;  // whatever the pattern, the swipe goes on
    pad.mouseDownAt(pad.cell(0));
    pad.mouseTo(pad.cell(1));
    pad.mouseTo(pad.cell(2));
    const Vec2 pointer = pad.cell(2) + Vec2(30, -40);
    pad.mouseTo(pointer);

    auto all = segments(s);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0]->pos1, gm.lines[0]);
    EXPECT_EQ(all[0]->realPos2, pad.cell(1));
    EXPECT_EQ(all[1]->pos1, gm.lines[1]);
    EXPECT_EQ(all[1]->realPos2, pad.cell(2));
    EXPECT_FALSE(all[0]->useMouse);
    EXPECT_EQ(all[2]->pos1, gm.lines[2]);
    EXPECT_TRUE(all[2]->useMouse);
    EXPECT_EQ(all[2]->realPos2, pointer);
    EXPECT_TRUE(gm.shared().isSwiping);

    s.seconds(0.35);
    EXPECT_TRUE(all[0]->stopUpdate) << "a pinned segment freezes 0.3 s later";
    EXPECT_FALSE(all[2]->stopUpdate);

    pad.mouseUp();
    auto left = segments(s);
    ASSERT_EQ(left.size(), 2u);
    EXPECT_FALSE(gm.shared().isSwiping);
    // The next press starts a fresh segment instead of pinning the one that went.
    pad.mouseDownAt(pad.cell(4));
    EXPECT_EQ(segments(s).size(), 3u);
    EXPECT_EQ(gm.prevLineManager->pos1, gm.lines[4]);
}

TEST(SwipeLines, ReleasingWhilePausedRemovesTheTrailingSegment) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    pad.waitForTheFadeIn();
    gm.lives = 9;
    pad.mouseDownAt(pad.cell(0));
    pad.mouseTo(pad.cell(1));
    ASSERT_EQ(segments(s).size(), 2u);
    gm.pause();
    ASSERT_EQ(s.engine.time().timeScale, 0.f);
    pad.mouseUp();
    auto left = segments(s);
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0]->pos1, gm.lines[0]);
    EXPECT_FALSE(gm.shared().isSwiping);
}

TEST(SwipeLines, AKeyPressSegmentFollowsTheMouseAndGoesOnRelease) {
    PlayScene s(1);
    gameManager& gm = s.gm();
    PadInput pad(s);
    pad.waitForTheFadeIn();
    gm.lives = 9;
    const Vec2 resting{5, 5};  // off the pad
    pad.mouseTo(resting);
    pad.keys({"q"});
    s.frames(1);  // made during this frame's update, it follows from the next
    ASSERT_EQ(segments(s).size(), 1u);
    EXPECT_TRUE(gm.prevLineManager->useMouse);
    EXPECT_EQ(gm.prevLineManager->realPos2, resting);

    // A press and release elsewhere removes it, so the next key starts a
    // fresh segment instead of joining the removed one to its cell.
    pad.mouseDownAt(resting);
    pad.mouseUp();
    EXPECT_TRUE(segments(s).empty());
    EXPECT_FALSE(gm.shared().isSwiping);
    pad.keys({"a"});
    auto all = segments(s);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0]->pos1, gm.lines[3]);
    EXPECT_TRUE(all[0]->useMouse);
    EXPECT_TRUE(gm.shared().isSwiping);
}

TEST(SwipeLines, AColourChangeLeavesTheSegmentsDrawnAndColoursTheNextOne) {
    PlayScene s(3);
    gameManager& gm = s.gm();
    PadInput pad(s);
    s.frames(1);
    gm.lives = 9;
    pad.keys({"q"});
    gm.changeColor(2);
    pad.keys({"w"});
    auto all = segments(s);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0]->LineImg->color, Color(gm.color[0]));
    EXPECT_EQ(all[1]->LineImg->color, Color(gm.color[2]));
}
