// The bottom limit ends a run, once, and only for a cube still in play.
#include <gtest/gtest.h>

#include "PlayScene.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {
float bottomOf(const GameObject& o) { return o.screenQuad().min().y; }
float topOf(const GameObject& o) { return o.screenQuad().max().y; }
}  // namespace

TEST(BottomLimit, ACubeInPlayThatReachesItEndsTheRun) {
    PlayScene s(31);
    gameManager& gm = s.gm();
    s.frames(1);
    ObjectRef first = gm.lastCube[0];
    ASSERT_TRUE(s.until([&] { return gm.isDead; }, 30));
    EXPECT_FALSE(gm.isPlaying);
    EXPECT_LE(bottomOf(*first), topOf(s.limit()));
    EXPECT_GT(bottomOf(*first), topOf(s.limit()) - 2 * first->getComponent<CubeManager>()->speed * 0.02f);
}

TEST(BottomLimit, AfterGameOverNoCubeEndsTheRunAgainAndOnlyThePendingSpawnComes) {
    PlayScene s(31);
    gameManager& gm = s.gm();
    ASSERT_TRUE(s.until([&] { return gm.isDead; }, 30));
    const int spawned = gm.totalCubes;
    // Game over again would clear this.
    gm.isPlaying = true;
    // The cubes of the run are cleared away; the spawn already scheduled
    // still brings one more, which falls through the limit.
    ASSERT_TRUE(s.until([&] { return gm.totalCubes == spawned + 1; }, 5));
    ObjectRef late = gm.lastCube[size_t(gm.NumberCubes == -1 ? 9 : gm.NumberCubes)];
    s.seconds(15);
    ASSERT_TRUE(late);
    EXPECT_LT(bottomOf(*late), topOf(s.limit()));
    EXPECT_TRUE(gm.isPlaying);
    EXPECT_EQ(gm.totalCubes, spawned + 1);
}

TEST(BottomLimit, ACubeClearedJustAboveItDoesNotEndTheRun) {
    PlayScene s(31);
    gameManager& gm = s.gm();
    s.frames(1);
    ObjectRef first = gm.lastCube[0];
    const float limitTop = topOf(s.limit());
    ASSERT_TRUE(s.until([&] { return bottomOf(*first) < limitTop + 6; }, 30));
    ASSERT_FALSE(gm.isDead);
    s.clearTarget();
    s.seconds(0.5);
    ASSERT_TRUE(first);
    EXPECT_LT(bottomOf(*first), limitTop);  // it did touch the limit
    EXPECT_FALSE(gm.isDead);
}
