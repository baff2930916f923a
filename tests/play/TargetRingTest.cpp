// The ring of ten cubes and the target hand-over.
#include <gtest/gtest.h>

#include "PlayScene.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

// Clears cubes in a running scene and checks which slot of the ring is the target afterwards. When
// the target is also the newest cube, HavetoAssign is set and the next spawn supplies the target;
// otherwise the following slot takes over at once, with slot 0 after slot 9. NumberCubes holds the
// newest slot, written as -1 for slot 9. The parameterised cases set that state by hand, and the
// effect tests bracket a duration by looking shortly before and shortly after its end.
TEST(TargetRing, ClearingTheNewestCubeWaitsForTheNextSpawnAllRoundTheRing) {
    PlayScene s(11);
    gameManager& gm = s.gm();
    s.frames(1);
    for (int k = 0; k < 12; ++k) {
        const int slot = k % 10;
        ASSERT_EQ(gm.totalCubes, k + 1);
        ASSERT_EQ(gm.currentCube, slot);
        CubeManager* cleared = gm.currentCubeManager.get();
        ASSERT_EQ(cleared, gm.lastCube[size_t(slot)]->getComponent<CubeManager>());
        // With k = 9 slot 9 has been filled and the counter already reads -1; with k = 10 it reads
        // 0 again, in step with the slot.
        EXPECT_EQ(gm.NumberCubes, slot == 9 ? -1 : slot);

        s.clearTarget();
        EXPECT_TRUE(gm.HavetoAssign) << "cube " << k + 1;
        EXPECT_EQ(gm.currentCube, slot);
        EXPECT_EQ(gm.currentCubeManager.get(), cleared);  // still the target, though complete

        // Gone 0.84 s after its clear: then there is no living target at all.
        s.seconds(1);
        // The reference reads false once its cube is gone, but `cleared` is a plain pointer and
        // must not be used from here on.
        EXPECT_FALSE(gm.currentCubeManager);

        ASSERT_TRUE(s.until([&] { return gm.totalCubes == k + 2; }));
        EXPECT_FALSE(gm.HavetoAssign);
        EXPECT_EQ(gm.currentCube, (slot + 1) % 10);
        EXPECT_EQ(s.selector().target, gm.lastCube[size_t((slot + 1) % 10)]);
    }
    EXPECT_FALSE(gm.isDead);
}

TEST(TargetRing, ClearingAnOlderCubePassesTheTargetOnAtOnce) {
    PlayScene s(11);
    gameManager& gm = s.gm();
    ASSERT_TRUE(s.until([&] { return gm.totalCubes == 3; }));
    s.clearTarget();
    EXPECT_FALSE(gm.HavetoAssign);
    EXPECT_EQ(gm.currentCube, 1);
    EXPECT_EQ(gm.currentCubeManager.get(), gm.lastCube[1]->getComponent<CubeManager>());
    EXPECT_EQ(s.selector().target, gm.lastCube[1]);
    EXPECT_EQ(gm.lastCube_scriptable.cell(4), gm.lastCube[1]->getComponent<CubeManager>()->cube.cell(4));
    s.clearTarget();
    EXPECT_EQ(gm.currentCube, 2);
    s.clearTarget();  // now the newest
    EXPECT_TRUE(gm.HavetoAssign);
    EXPECT_EQ(gm.currentCube, 2);
}

struct HandOver {
    int target;  // currentCube
    int newest;  // NumberCubes
    bool waits;  // HavetoAssign
    int next;    // currentCube afterwards
};

void PrintTo(const HandOver& h, std::ostream* os) { *os << "target " << h.target << ", newest " << h.newest; }

class HandOvers : public ::testing::TestWithParam<HandOver> {};

TEST_P(HandOvers, FollowTheRingInSpawnOrder) {
    const HandOver h = GetParam();
    PlayScene s(4);
    s.limit().setActive(false);
    gameManager& gm = s.gm();
    ASSERT_TRUE(s.until([&] { return gm.totalCubes == 10; }));  // every slot holds a cube
    // Set only after ten spawns, so that the slot expected next holds a cube the selector can be
    // compared with.
    gm.currentCube = h.target;
    gm.NumberCubes = h.newest;
    gm.HavetoAssign = false;
    gm.finalStuff(false, {});
    EXPECT_EQ(gm.HavetoAssign, h.waits);
    EXPECT_EQ(gm.currentCube, h.next);
    if (!h.waits) {
        EXPECT_EQ(s.selector().target, gm.lastCube[size_t(h.next)]);
    }
}

// Target 3 with newest 3 waits, as does target 9 with newest -1, since both name the same slot.
// Target 0 with newest -1 moves on to 1, and target 9 with newest 2 wraps round to 0.
INSTANTIATE_TEST_SUITE_P(Cases, HandOvers,
                         ::testing::Values(HandOver{3, 3, true, 3}, HandOver{3, 5, false, 4}, HandOver{0, -1, false, 1},
                                           HandOver{8, 2, false, 9}, HandOver{9, -1, true, 9},
                                           HandOver{9, 2, false, 0}));

TEST(ClearEffects, FilledPositionsFlashForAlmostElevenTenthsOfASecond) {
    PlayScene s(11);
    gameManager& gm = s.gm();
    s.frames(1);
    // Copied before the clear, so the expected positions do not depend on what clearing does to
    // the cube's own list.
    const std::vector<int> filled = gm.currentCubeManager->mancanti;
    ASSERT_FALSE(filled.empty());
    s.clearTarget();
    for (int i = 0; i < 9; ++i) {
        const bool wasFilled = std::find(filled.begin(), filled.end(), i) != filled.end();
        EXPECT_EQ(gm.vfxObject[size_t(i)]->activeSelf(), wasFilled) << "position " << i;
    }
    s.seconds(1.05);
    for (int i : filled) EXPECT_TRUE(gm.vfxObject[size_t(i)]->activeSelf());
    s.seconds(0.05);
    for (int i = 0; i < 9; ++i) EXPECT_FALSE(gm.vfxObject[size_t(i)]->activeSelf());
}

TEST(ClearEffects, TheCubePlaysItsEffectAndGoesAfterPointEightyFourSeconds) {
    PlayScene s(11);
    gameManager& gm = s.gm();
    s.frames(1);
    ObjectRef cube = gm.lastCube[0];
    CubeManager* c = cube->getComponent<CubeManager>();
    s.clearTarget();
    EXPECT_TRUE(c->isAnimating);
    EXPECT_TRUE(c->VFX->activeSelf());
    for (size_t i = 0; i < c->VFXcubes.size(); ++i)
        EXPECT_EQ(c->VFXcubes[i]->getComponent<Image>()->color, c->cellColor(int(i)));
    s.seconds(0.8);
    // 0.8 s after the clear the cube still exists; at 0.9 s it does not, which brackets the 0.84
    // s.
    EXPECT_TRUE(cube);
    s.seconds(0.1);
    EXPECT_FALSE(cube);
}
