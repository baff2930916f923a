// The boot path and the menu as the game's own content builds them.
#include <gtest/gtest.h>

#include "app/Wiring.h"
#include "platform/Engine.h"
#include "platform/content/ContentScenes.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "shell/VisualEffects.h"
#include "shell/fadeManager.h"

using namespace cf;
using namespace cf::game;

namespace {

// Runs the game's own content through an Engine, one 1/60 s frame at a time, and checks which
// scene is current, which objects live on and when the fade covers the screen. The fixture
// registers the scenes; a test then loads the first one with loadSceneNow and steps frames, as
// later scene changes show only after frames have run. The last test builds its own engine over a
// test data folder instead.
constexpr double kFrame = 1.0 / 60.0;

class ShellContent : public testing::Test {
protected:
    void SetUp() override {
        e.deterministicLoads = true;
        e.setScenes(ContentScenes::open(CUBEFILL_SOURCE_CONTENT, makeRegistry()));
    }
    // Stops early once the engine asks to quit, so a refused launch shows up as a wrong scene name
    // in the checks that follow.
    void frames(int n) {
        for (int i = 0; i < n && !e.quitRequested(); ++i) e.frame(kFrame);
    }
    Engine e;
};

}  // namespace

TEST_F(ShellContent, TheGameSceneStandsAtBuildIndexTwoAndTheLoadingScreenFirst) {
    auto names = e.sceneNames();
    // An ASSERT, because the lines below index the list and must not run on a shorter one.
    ASSERT_GE(names.size(), 4u);
    EXPECT_EQ(names[0], "Loading");
    EXPECT_EQ(names[1], "Starter");
    EXPECT_EQ(names[2], "Game");
}

TEST_F(ShellContent, BootsThroughStarterToTheMenuWithTheManagersKept) {
    e.loadSceneNow("Loading");
    ASSERT_FALSE(e.quitRequested());
    EXPECT_EQ(e.findByPath("Canvas/Percentage")->getComponent<Label>()->text, "0%");
    // The frame counts are exact: one frame leads from Loading to Starter, the next from Starter
    // to Menu.
    frames(1);
    EXPECT_EQ(e.sceneName(), "Starter");
    frames(1);
    ASSERT_EQ(e.sceneName(), "Menu");
    for (const char* tag : {"language", "song", "achievment", "time", "counter"}) {
        GameObject* manager = e.findWithTag(tag);
        ASSERT_NE(manager, nullptr) << tag;
        EXPECT_TRUE(manager->isKept()) << tag;
    }
    // A second pass through "Starter" (the language chooser's way back)
    // adds no second manager that lives on.
    e.loadScene("Starter");
    frames(2);
    EXPECT_EQ(e.sceneName(), "Menu");
    EXPECT_EQ(e.findGameObjectsWithTag("language").size(), 1u);
}

TEST_F(ShellContent, TheMenusPlayButtonFadesOutIntoTheGame) {
    e.loadSceneNow("Loading");
    frames(2);
    ASSERT_EQ(e.sceneName(), "Menu");
    GameObject* cover = e.findByPath("Fade/Cover");
    ASSERT_NE(cover, nullptr);
    EXPECT_TRUE(cover->activeInHierarchy());  // entering: covered, then faded in
    // 30 frames are half a second, by which time the fade in must be over.
    frames(30);
    EXPECT_FALSE(cover->activeInHierarchy());

    e.findByPath("Canvas/Main/Play")->getComponent<Button>()->click();
    EXPECT_EQ(e.findByPath("Fade")->getComponent<fadeManager>()->Level, "Game");
    // The change of scene has to fall between 10 and 40 frames after the click: at 10 the menu
    // still stands behind the cover, at 40 the game is there.
    frames(10);
    EXPECT_EQ(e.sceneName(), "Menu");
    EXPECT_TRUE(cover->activeInHierarchy());
    frames(30);
    EXPECT_EQ(e.sceneName(), "Game");
    EXPECT_FALSE(e.quitRequested()) << (e.logLines().empty() ? "" : e.logLines().back());
}

TEST(ShellFixture, ScenesCarryTheVisualComponentsAndGameUiLoadsByBuildIndex) {
    Engine e;
    e.setScenes(ContentScenes::open(std::string(CUBEFILL_TEST_DATA) + "/shell", makeRegistry()));
    e.loadSceneNow("Panel");
    // The log is read only when the check fails, since gtest evaluates the streamed message only
    // then.
    ASSERT_FALSE(e.quitRequested()) << e.logLines().back();
    auto* gradient = e.findByPath("Panel")->getComponent<UIGradient>();
    ASSERT_NE(gradient, nullptr);
    EXPECT_EQ(gradient->color2, Color(0, 0, 1, 1));
    EXPECT_EQ(e.findByPath("Panel/Title")->getComponent<curvedText>()->radius, 120.f);

    e.findByPath("Panel/Restart")->getComponent<Button>()->click();
    e.frame(kFrame);
    EXPECT_EQ(e.sceneName(), "Arena");
}
