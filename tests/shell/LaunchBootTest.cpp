// `cubefill --scene NAME` boots through the loading screen and "Starter"
// like any launch, and only then enters NAME.
#include <gtest/gtest.h>

#include "../platform/store/TempDir.h"
#include "app/Launch.h"

#include <filesystem>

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

// A content folder whose menu is broken, asked to start in the game: the
// player must not get to play a run that ends in an error at "Menu".
TEST(LaunchBoot, ABrokenSceneAnywhereInTheListStopsTheLaunchBeforeItsFirstFrame) {
    test::TempDir dir;
    const std::filesystem::path content = dir.path() / "content";
    std::filesystem::copy(CUBEFILL_SOURCE_CONTENT, content, std::filesystem::copy_options::recursive);
    test::writeBytes(content / "scenes/Menu.json", R"({"objects": [{"name": "X", "components": [{"type": "Nope"}]}]})");

    LaunchOptions options;
    options.headless = true;
    options.scene = "Game";
    options.content = content.string();
    Launch launch(options);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(launch.start());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(launch.exitStatus(), 2);
    EXPECT_EQ(said,
              "cubefill: scenes/Menu.json: /objects/0/components/0/type: component of object \"X\": expected a known "
              "component type, found \"Nope\"\n");
}
