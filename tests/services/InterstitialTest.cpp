// The interstitial overlay of the desktop and headless ads: over every
// scene, the game's own cards, a real-time countdown, a close button after
// 5 s, the keys kept to itself, and one result per show.
#include <gtest/gtest.h>

#include "ServiceLaunch.h"
#include "platform/services/InterstitialAd.h"
#include "platform/services/InterstitialOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyboardFocus.h"

using namespace cf;
using namespace cf::test;

namespace {

// Shows interstitial ads over a small launch and checks the countdown, the ways to close, the
// focus and the results handed back. The overlay is built on the base class's engine, and the
// constructor initialises it, without which a show fails. Every result that show() gets is
// appended to `results`, so comparing the whole list catches a missing or a repeated one. The
// probe sits in the scene underneath and counts the keys that get through to it.
struct AdLaunch : ServiceLaunch {
    InterstitialOverlay ads{engine, content("templates/services/Interstitial.json")};
    KeyProbe* probe = nullptr;
    std::vector<ShowResult> results;
    AdLaunch() {
        make("templates/managers/Languages.json");
        probe = engine.createObject("Scene")->addComponent<KeyProbe>();
        ads.initialize("2026001", false);
    }
    void show() {
        ads.show("skip10", [this](ShowResult r) { results.push_back(r); });
    }
    GameObject* overlay() const { return engine.findByPath("Interstitial"); }
    GameObject* close() const { return engine.findByPath("Interstitial/Close"); }
};

}  // namespace

TEST(Interstitial, CountsDownInRealTimeAndClosesOnlyAfterFiveSeconds) {
    AdLaunch a;
    a.frames(1);
    a.engine.time().timeScale = 0;  // a paused game does not stop the ad
    a.show();
    ASSERT_TRUE(a.overlay());
    EXPECT_TRUE(a.overlay()->isKept());
    EXPECT_EQ(a.engine.findByPath("Interstitial/Timer/Label")->getComponent<Label>()->text, "15");
    int cards = 0;
    // activeSelf() adds 0 or 1, so the sum is the number of cards switched on.
    for (GameObject* c : a.engine.findByPath("Interstitial/Cards")->children()) cards += c->activeSelf();
    EXPECT_EQ(cards, 1);

    // Stops just short of the 5 s at which the close button appears; the 0.3 s further down
    // carries the time past it.
    a.seconds(4.8);
    EXPECT_FALSE(a.close()->activeInHierarchy());
    for (const char* key : {"escape", "return", "space"}) a.press(key);
    EXPECT_TRUE(a.results.empty());
    // Of the 15 s about 10.2 are left, and the label reads 11, so the countdown rounds up.
    EXPECT_EQ(a.engine.findByPath("Interstitial/Timer/Label")->getComponent<Label>()->text, "11");
    a.seconds(0.3);
    ASSERT_TRUE(a.close()->activeInHierarchy());
    EXPECT_EQ(a.engine.keyboardFocus().focused(), a.close());
    a.press("escape");
    // One entry only: the three keys pressed before the button appeared left no result behind.
    EXPECT_EQ(a.results, std::vector<ShowResult>{ShowResult::Skipped});
    a.frames(1);
    EXPECT_EQ(a.overlay(), nullptr);
    // The ad must not resume a game that was paused when it opened.
    EXPECT_EQ(a.engine.time().timeScale, 0);
}

TEST(Interstitial, ReturnOrTheButtonSkipsAndTheEndFinishes) {
    // Way 0 presses Return, way 1 clicks the close button, and way 2 lets the full 15 s run out,
    // the only one that counts as Finished.
    for (int way = 0; way < 3; ++way) {
        AdLaunch a;
        a.frames(1);
        a.show();
        if (way == 0) {
            a.seconds(5.1);
            a.press("return");
        } else if (way == 1) {
            a.seconds(5.1);
            a.close()->getComponent<Button>()->pointerClick();
        } else {
            a.seconds(15.1);
        }
        EXPECT_EQ(a.results, std::vector<ShowResult>{way == 2 ? ShowResult::Finished : ShowResult::Skipped}) << way;
        a.frames(1);
        EXPECT_EQ(a.overlay(), nullptr);
    }
}

TEST(Interstitial, TheSceneUnderItSeesNoKeyWhileItShows) {
    AdLaunch a;
    a.frames(1);
    a.show();
    a.frames(1);
    for (const char* key : {"escape", "p", "return"}) a.press(key);
    EXPECT_EQ(a.probe->escapes + a.probe->others, 0);
    // Runs the countdown out so that the ad closes by itself. The next "p" then gives a count of
    // exactly 1, which shows that the earlier one was swallowed and not merely delayed.
    a.seconds(15);
    a.press("p");
    EXPECT_EQ(a.probe->others, 1);
}

TEST(Interstitial, EachShowTheNextCardAndOneAdAtATime) {
    AdLaunch a;
    a.frames(1);
    // Gives the name of the first active card, or an empty string when none is active.
    auto activeCard = [&] {
        for (GameObject* c : a.engine.findByPath("Interstitial/Cards")->children())
            if (c->activeSelf()) return c->name;
        return std::string();
    };
    a.show();
    const std::string first = activeCard();
    a.show();  // while one is up
    // The refused second call reports Failed at once, without a frame in between, while the first
    // ad stays up and has no result yet.
    EXPECT_EQ(a.results, std::vector<ShowResult>{ShowResult::Failed});
    // Ends the first ad, since a show is refused for as long as one is up.
    a.seconds(15.1);
    a.show();
    a.frames(1);
    EXPECT_NE(activeCard(), first);
}

TEST(Interstitial, NotInitialisedOrWithoutAnOverlayItFails) {
    ServiceLaunch launch;
    std::vector<ShowResult> results;
    InterstitialOverlay uninitialised(launch.engine, launch.content("templates/services/Interstitial.json"));
    uninitialised.show("skip10", [&](ShowResult r) { results.push_back(r); });
    // This one is initialised, so the missing overlay template is the only reason left for it to
    // fail.
    InterstitialOverlay bare(launch.engine, nullptr);
    bare.initialize("2026001", false);
    bare.show("skip10", [&](ShowResult r) { results.push_back(r); });
    // No frame has run, so both failures must be reported from within show() itself.
    EXPECT_EQ(results, (std::vector<ShowResult>{ShowResult::Failed, ShowResult::Failed}));
}
