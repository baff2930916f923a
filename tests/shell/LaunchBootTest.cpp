// `cubefill --scene NAME` boots through the loading screen and "Starter"
// like any launch, and only then enters NAME.
#include <gtest/gtest.h>

#include "app/Launch.h"

using namespace cf;

TEST(LaunchBoot, AnAskedForSceneComesAfterTheBootPath) {
    LaunchOptions options;
    options.headless = true;
    options.scene = "Game";
    options.frames = 3;
    Launch launch(options);
    ASSERT_TRUE(launch.start());
    Engine& e = launch.engine();
    EXPECT_EQ(e.sceneName(), "Loading");
    EXPECT_EQ(launch.run(), 0);
    EXPECT_EQ(e.sceneName(), "Game");
    // Made by "Starter" on the way, so the game finds its managers.
    for (const char* tag : {"language", "song", "achievment", "time", "counter"}) {
        GameObject* manager = e.findWithTag(tag);
        ASSERT_NE(manager, nullptr) << tag;
        EXPECT_TRUE(manager->isKept()) << tag;
    }
}
