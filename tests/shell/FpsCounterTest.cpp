// The frame-rate overlay: its switch, its once-a-second reading and what a
// paused run does to it.
#include <gtest/gtest.h>

#include <cmath>

#include "MenuScene.h"
#include "platform/services/Application.h"
#include "shell/fpsCounter.h"

using namespace cf;
using namespace cf::test;

namespace {

fpsCounter& overlay(MenuScene& s) { return *s.engine.findWithTag("fps")->getComponent<fpsCounter>(); }
std::string shown(MenuScene& s) { return overlay(s).fps->text; }
void frames(MenuScene& s, int n, double delta) {
    for (int i = 0; i < n; ++i) s.engine.frame(delta);
}

}  // namespace

TEST(FpsCounter, OneFramesRateCutTowardZero) {
    struct Case {
        float seconds;
        float rate;
    } cases[] = {{1.f / 60, 60}, {1.f / 61, 61}, {1.f / 30, 30}, {0.3f, 3}, {0.021f, 47}, {2.f, 0}, {0, 0}, {-1, 0}};
    for (const Case& c : cases) EXPECT_EQ(frameRateOf(c.seconds), c.rate) << c.seconds;
}

TEST(FpsCounter, OnlyAStoredTrueTurnsItOnAndItsFirstReadingComesASecondLater) {
    for (const char* stored : {"", "false", "True", "yes", "true "}) {
        MenuScene s([stored](Engine& e) { e.store().setString("fpsCounter", stored); });
        s.seconds(2);
        EXPECT_FALSE(overlay(s).showFPS) << '"' << stored << '"';
        EXPECT_EQ(shown(s), "");
    }
    MenuScene s([](Engine& e) { e.store().setString("fpsCounter", "true"); });
    // The overlay's kept object was made two frames in, by "Starter".
    EXPECT_TRUE(overlay(s).showFPS);
    EXPECT_TRUE(s.engine.app().drawEveryFrame());
    s.seconds(0.9);
    EXPECT_EQ(shown(s), "");
    s.seconds(0.2);
    EXPECT_EQ(shown(s), "FPS: 60");
    EXPECT_EQ(s.engine.app().targetFrameRate(), 61);
}

TEST(FpsCounter, TheSwitchClearsAtOnceStoresAndAPausedRunKeepsTheLastReading) {
    MenuScene s(tutorialDone);
    s.seconds(1.2);
    fpsCounter& f = overlay(s);
    ASSERT_FALSE(f.showFPS);
    s.click("Canvas/Main/Settings");
    s.seconds(0.5);
    s.click("Canvas/Sections/Settings/Card/Fps");
    EXPECT_EQ(s.engine.store().getString("fpsCounter"), "true");
    EXPECT_TRUE(s.engine.app().drawEveryFrame());
    s.seconds(0.95);
    EXPECT_EQ(shown(s), "");
    s.seconds(0.1);
    EXPECT_EQ(shown(s), "FPS: 60");

    // Time stands still: no new reading, the last one stays.
    s.engine.time().timeScale = 0;
    frames(s, 150, 1.0 / 30);
    EXPECT_EQ(shown(s), "FPS: 60");
    s.engine.time().timeScale = 1;
    frames(s, 35, 1.0 / 30);
    EXPECT_EQ(shown(s), "FPS: 30");

    s.click("Canvas/Sections/Settings/Card/Fps");
    EXPECT_EQ(shown(s), "");
    EXPECT_EQ(s.engine.store().getString("fpsCounter"), "false");
    EXPECT_FALSE(s.engine.app().drawEveryFrame());
    s.seconds(2);
    EXPECT_EQ(shown(s), "");
}

TEST(FpsCounter, OffAndOnWithinASecondRunsTwoReadings) {
    MenuScene s([](Engine& e) { e.store().setString("fpsCounter", "true"); });
    fpsCounter& f = overlay(s);
    s.seconds(0.4);
    f.changeFps();
    s.seconds(0.2);
    f.changeFps();  // the first sequence finds the overlay on again at its next step
    // The first sequence reads about 1 s after launch, the new one 1 s
    // after the switch (0.63 s): each marks the label once a second.
    auto readsIn = [&](double from, double to) {
        f.fps->text = "x";
        s.seconds(from);
        const bool before = shown(s) == "x";
        s.seconds(to - from);
        return before && shown(s) == "FPS: 60";
    };
    EXPECT_TRUE(readsIn(0.33, 0.43));  // 0.96 .. 1.06: the first
    EXPECT_TRUE(readsIn(0.50, 0.60));  // 1.56 .. 1.66: the second
    EXPECT_TRUE(readsIn(0.30, 0.40));  // 1.96 .. 2.06: the first again
    EXPECT_TRUE(readsIn(0.50, 0.60));  // 2.56 .. 2.66: the second again
}
