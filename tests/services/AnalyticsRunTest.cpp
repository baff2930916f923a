// What one run sends to analytics: a start when the game scene starts, a
// complete with the final score at game over, nothing for a run left
// through the pause panel; and the social kit's start-up on the boot path.
#include <gtest/gtest.h>

#include <memory>

#include "../play/PlayScene.h"
#include "platform/services/RecordingAnalytics.h"
#include "platform/ui/Button.h"
#include "services/socialSDK.h"

using namespace cf;
using namespace cf::test;

namespace {

struct RecordedRun {
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::unique_ptr<PlayScene> scene;
    RecordedRun() {
        scene = std::make_unique<PlayScene>(3, CUBEFILL_SOURCE_CONTENT,
                                            [this](Engine& e) { e.provide<AnalyticsService>(analytics); });
        scene->engine.setScenes(ContentScenes::open(CUBEFILL_SOURCE_CONTENT, makeRegistry()));
    }
};

}  // namespace

TEST(AnalyticsRun, OneStartPerRunAndOneCompleteWithTheFinalScore) {
    RecordedRun run;
    PlayScene& s = *run.scene;
    s.frames(2);
    EXPECT_EQ(run.analytics->calls, (std::vector<std::string>{"initialize", "start game"}));
    s.gm().points = 7;
    s.gm().level = 3;
    s.gm().lose();
    s.gm().lose();  // a second end of the same run changes nothing
    s.frames(2);
    EXPECT_EQ(run.analytics->calls, (std::vector<std::string>{"initialize", "start game", "complete game 21"}));

    // A new run is a new load of the game scene: initialised again, a new start.
    s.gm().Restart(0.1f);
    s.seconds(0.3);
    ASSERT_EQ(s.engine.sceneName(), "Game");
    EXPECT_EQ(run.analytics->calls,
              (std::vector<std::string>{"initialize", "start game", "complete game 21", "initialize", "start game"}));
}

TEST(AnalyticsRun, ARunLeftThroughThePauseSendsNoComplete) {
    for (const char* way : {"Canvas/PausePanel/Card/Exit", "Canvas/PausePanel/Card/Restart"}) {
        RecordedRun run;
        PlayScene& s = *run.scene;
        s.seconds(1);
        s.gm().pause();
        s.frames(20);
        s.engine.findByPath(way)->getComponent<Button>()->pointerClick();
        s.seconds(1);
        for (const auto& call : run.analytics->calls) EXPECT_EQ(call.find("complete"), std::string::npos) << way;
    }
}

TEST(SocialStartUp, InitialisesOnceThenReportsActivations) {
    auto social = std::make_shared<RecordingSocial>();
    auto startOne = [&] {
        Engine e;
        e.provide<SocialSdk>(social);
        e.createObject("social")->addComponent<game::socialSDK>();
        e.frame(kFrame);
    };
    startOne();
    startOne();
    startOne();
    EXPECT_EQ(social->calls, (std::vector<std::string>{"init", "activate", "activate"}));
}
