// One run is one load of the game scene: a restart starts from scratch,
// with the same managers of the launch.
#include <gtest/gtest.h>

#include "PlayScene.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

TEST(RunRestart, ANewLoadOfTheSceneIsAFreshRunWithTheSameManagers) {
    PlayScene s(9);
    GameObject* missions = s.engine.findWithTag("achievment");
    ASSERT_TRUE(s.until([&] { return s.gm().totalCubes == 2; }));
    s.clearTarget();
    s.gm().shared().isSwiping = true;
    const std::vector<int> firstOrder = s.gm().listaNumeri;

    s.engine.loadScene("Game");
    s.frames(2);  // the scene changes at the end of the first frame
    gameManager& gm = s.gm();
    EXPECT_EQ(gm.totalCubes, 1);
    EXPECT_EQ(gm.points, 0);
    EXPECT_FLOAT_EQ(gm.currentSpeed, gm.speed * 960.f / 100.f);
    EXPECT_FALSE(gm.isDead);
    EXPECT_NE(gm.listaNumeri, firstOrder);  // drawn again for the new run
    EXPECT_EQ(s.engine.findGameObjectsWithTag("achievment").size(), 1u);
    EXPECT_EQ(s.engine.findWithTag("achievment"), missions);
    EXPECT_EQ(gm.managerAchievment.get(), missions->getComponent<achievmentsManager>());
    EXPECT_TRUE(gm.shared().isSwiping);  // class-wide: it outlives the scene
    EXPECT_EQ(s.engine.findGameObjectsWithTag("cube").size(), 1u);
}
