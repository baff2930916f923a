// The target selector: falls with the field, climbs to each new target.
#include <gtest/gtest.h>

#include "PlayScene.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

TEST(Selector, ClimbsToAHigherTargetAndEndsLevelWithOrJustAboveIt) {
    PlayScene s(21);
    gameManager& gm = s.gm();
    selectorManager& sel = s.selector();
    ASSERT_TRUE(s.until([&] { return gm.totalCubes == 2; }));
    // The selector fell with the first cube; the second is at the top.
    GameObject& self = sel.gameObject();
    GameObject& higher = *gm.lastCube[1];
    ASSERT_LT(self.position().y, higher.position().y - 100);

    s.clearTarget();
    ASSERT_EQ(sel.target, gm.lastCube[1]);
    ASSERT_TRUE(sel.isAnimating);
    float last = self.position().y;
    int frames = 0;
    while (sel.isAnimating && frames < 600) {
        s.frames(1);
        ++frames;
        EXPECT_GE(self.position().y, last) << "a climbing selector never falls";
        last = self.position().y;
    }
    ASSERT_FALSE(sel.isAnimating);
    const float gap = self.position().y - higher.position().y;
    EXPECT_GE(gap, 0.f);
    // At most one climb step (twice its speed over a frame) above it, plus
    // the target's fall in the frame that found it level.
    const float climbStep = 2.f * sel.speed * float(kFrame);
    const float targetStep = higher.getComponent<CubeManager>()->speed * s.engine.time().fixedDeltaTime;
    EXPECT_LE(gap, climbStep + targetStep + 0.01f);
    // Then it falls on.
    const float y = self.position().y;
    s.frames(6);
    EXPECT_LT(self.position().y, y);
}

TEST(Selector, DoesNotClimbToATargetBelowIt) {
    PlayScene s(21);
    gameManager& gm = s.gm();
    selectorManager& sel = s.selector();
    s.frames(1);
    GameObject& self = sel.gameObject();
    self.setPosition({self.position().x, gm.lastCube[0]->position().y + 50});
    sel.aimTaget(gm.lastCube[0]);
    EXPECT_FALSE(sel.isAnimating);
    const float y = self.position().y;
    s.frames(6);
    EXPECT_LT(self.position().y, y);
}

TEST(Selector, TakesTheCurrentSpeedAtEachNewTarget) {
    PlayScene s(21);
    gameManager& gm = s.gm();
    s.frames(1);
    const float before = gm.currentSpeed;
    EXPECT_FLOAT_EQ(s.selector().speed, before);
    ASSERT_TRUE(s.until([&] { return gm.totalCubes == 2; }));
    s.clearTarget();  // names the next target before the clear speeds the field up
    EXPECT_FLOAT_EQ(s.selector().speed, before);
    s.clearTarget();  // the newest: the target waits for the next spawn
    ASSERT_TRUE(s.until([&] { return gm.totalCubes == 3; }));
    EXPECT_FLOAT_EQ(s.selector().speed, before + 2 * gm.accelerazione);
}

TEST(Selector, AClimbEndsWhenItsTargetIsDestroyed) {
    PlayScene s(21);
    gameManager& gm = s.gm();
    selectorManager& sel = s.selector();
    s.frames(1);
    GameObject& self = sel.gameObject();
    self.setPosition({self.position().x, 10});
    sel.aimTaget(gm.lastCube[0]);
    ASSERT_TRUE(sel.isAnimating);
    s.engine.destroy(gm.lastCube[0].get());
    s.frames(2);
    EXPECT_FALSE(sel.isAnimating);
}
