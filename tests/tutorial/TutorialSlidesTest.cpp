// The tutorial slides: the looping video and the button into the tutorial.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../play/ChangedContent.h"
#include "../play/PlayScene.h"
#include "language/Languages.h"
#include "platform/ui/Button.h"
#include "platform/video/VideoDevice.h"
#include "platform/video/VideoPlayer.h"

using namespace cf;
using namespace cf::test;
namespace fs = std::filesystem;

namespace {
// A player whose preparation the test decides; it counts what it is asked.
struct FakeVideo : VideoDevice {
    // When false, prepare() is counted but `prepared` stays false, so a clip can start only by the
    // player's own time limit.
    bool preparesAtOnce = true;
    bool prepared = false, playing = false;
    int opens = 0, prepares = 0, plays = 0, closes = 0;
    // Engine time of the first play(); -1 until then.
    double firstPlayAt = -1;
    std::string opened;  // the last clip asked for
    Engine* engine = nullptr;

    // Handles count up from 1. The other methods ignore the handle, as one set of flags serves for
    // all of them.
    int open(const std::string& clip) override {
        opened = clip;
        return ++opens;
    }
    void close(int) override {
        ++closes;
        prepared = playing = false;
    }
    void prepare(int) override {
        ++prepares;
        if (preparesAtOnce) prepared = true;
    }
    bool isPrepared(int) const override { return prepared; }
    void play(int) override {
        // The count is tested before it goes up, so only the first call records the time and
        // restarts leave it alone.
        if (plays++ == 0) firstPlayAt = engine->time().time;
        playing = true;
    }
    bool isPlaying(int) const override { return playing; }
    std::string texture(int) const override { return "fake-video"; }
    void update(double) override {}
};

class Slides {
public:
    explicit Slides(fs::path content = CUBEFILL_SOURCE_CONTENT) {
        // play() reads the clock through this pointer, so it is set before any frame can run.
        video->engine = &engine;
        engine.screen() = {540, 960};
        auto registry = makeRegistry();
        makeManagers(engine, content, registry);
        engine.provide<VideoDevice>(video);
        engine.setScenes(std::make_shared<ContentScenes>(
            content, registry,
            std::vector<ContentScenes::Entry>{{"TutorialSlides", "scenes/TutorialSlides.json"},
                                              {"Tutorial", "scenes/Tutorial.json"},
                                              {"Game", "scenes/Game.json"}}));
    }
    // Kept apart from the constructor so that a test can change the fake or the language before
    // the scene loads.
    void open() { engine.loadSceneNow("TutorialSlides"); }
    void frames(int n) { runFrames(engine, n); }
    RawImage& image() { return *engine.findByPath("Canvas/TutorialSlides/Frame/Video")->getComponent<RawImage>(); }

    Engine engine;
    std::shared_ptr<FakeVideo> video = std::make_shared<FakeVideo>();
};
}  // namespace

TEST(TutorialSlides, AClipPreparedAtOnceStartsInTheFirstFrameAndIsStartedAgainWhenItEnds) {
    Slides s;
    s.open();
    s.frames(1);
    EXPECT_EQ(s.video->plays, 1);
    EXPECT_EQ(s.image().liveTexture, "fake-video");
    s.frames(30);
    EXPECT_EQ(s.video->plays, 1) << "no more sequences while it plays";
    // The clip ends: the next frame starts it from the beginning.
    s.video->playing = false;
    s.frames(1);
    EXPECT_EQ(s.video->plays, 2);
    EXPECT_TRUE(s.video->playing);
}

TEST(TutorialSlides, AClipNotPreparedAtOnceStartsAfterOneSecondPreparedOrNot) {
    Slides s;
    s.video->preparesAtOnce = false;
    s.open();
    s.frames(1);
    // Taken after the first frame, as the starting point for the one second measured below.
    const double opened = s.engine.time().time;
    EXPECT_EQ(s.video->plays, 0);
    // Each frame asks again while it prepares, all on the one player.
    s.frames(30);
    EXPECT_EQ(s.video->opens, 1);
    EXPECT_GE(s.video->prepares, 30);
    EXPECT_EQ(s.video->plays, 0);
    // With the 30 frames before, 70 have passed since `opened`, about 1.17 s, which is beyond the
    // one second limit; after the first 30, at 0.5 s, nothing had played yet.
    s.frames(40);
    ASSERT_GE(s.video->plays, 1);
    EXPECT_FALSE(s.video->prepared);
    // The tolerance is a frame and a half, 0.025 s, because a start can only fall on a frame.
    EXPECT_NEAR(s.video->firstPlayAt - opened, 1.0, 1.5 / 60);
    EXPECT_EQ(s.image().liveTexture, "fake-video");
}

TEST(TutorialSlides, DecodingStopsWithTheSlidesAndTheButtonOpensTheTutorial) {
    Slides s;
    s.open();
    s.frames(2);
    GameObject* slides = s.engine.findByPath("Canvas/TutorialSlides");
    slides->setActive(false);
    // Switching the slides off closes the player at once, with no frame in between; switching them
    // on again opens a new one, so `opens` reaches 2.
    EXPECT_EQ(s.video->closes, 1);
    slides->setActive(true);
    s.frames(1);
    EXPECT_EQ(s.video->opens, 2);

    // The focus is on the button; Return presses it once the fade is in.
    s.frames(60);
    s.engine.findByPath("Canvas/TutorialSlides/Start")->getComponent<Button>()->click();
    // Waits for the scene change for at most 180 frames, three seconds, so a button that does
    // nothing fails the check below instead of hanging the test.
    for (int i = 0; i < 180 && s.engine.sceneName() != "Tutorial"; ++i) s.frames(1);
    EXPECT_EQ(s.engine.sceneName(), "Tutorial");
    // The second close comes from leaving the scene, so both opened players have been closed.
    EXPECT_EQ(s.video->closes, 2);
}

TEST(TutorialSlides, AClipThatIsMissingOrNoWebmStopsTheLaunchNamingIt) {
    // One path with no file behind it and one that names an image rather than a video; both must
    // stop the launch in the same way.
    for (const char* clip : {"video/missing.webm", "images/cell.png"}) {
        ChangedContent content("templates/TutorialSlides.json", [&](nlohmann::json& slides) {
            // Reaches the clip by position: the first child of "Frame", second component.
            // Reordering the template's children or components means changing this line too.
            for (auto& child : slides["object"]["children"])
                if (child["name"] == "Frame") child["children"][0]["components"][1]["clip"] = clip;
        });

        Slides s(content.dir.path());
        s.open();
        s.frames(1);
        ASSERT_TRUE(s.engine.quitRequested()) << clip;
        EXPECT_EQ(s.engine.exitStatus(), 2);
        const std::string& line = s.engine.logLines().back();
        EXPECT_NE(line.find(clip), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos);
    }
}

TEST(TutorialSlides, TheClipAndItsStillAreTheOnesRecordedInThePlayersLanguage) {
    const struct {
        int language;
        const char *clip, *still;
    } cases[] = {{0, "video/tutorial.webm", "video/tutorial_still.png"},
                 {1, "video/tutorial_it.webm", "video/tutorial_still_it.png"}};
    for (const auto& c : cases) {
        Slides s;
        // Set before open(), so the language is already chosen when the scene loads and picks its
        // clip and still.
        s.engine.findWithTag("language")->getComponent<game::Languages>()->setLanguage(c.language);
        s.open();
        s.frames(1);
        GameObject* video = s.engine.findByPath("Canvas/TutorialSlides/Frame/Video");
        EXPECT_EQ(video->getComponent<VideoPlayer>()->clip.path, c.clip);
        EXPECT_EQ(video->getComponent<RawImage>()->texture.path, c.still);
        // Checks what the device was really asked to open, besides the path held by the component.
        EXPECT_EQ(s.video->opened, c.clip);
    }
}
