// The rate prompt: at most once per launch whoever asks, its buttons and
// keys, and a second manager from a reloaded scene leaving it alone.
#include <gtest/gtest.h>

#include "ServiceLaunch.h"
#include "platform/services/RecordingApplication.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardFocus.h"
#include "services/Counter.h"
#include "services/Rate_Manager.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {

// Opens the rate prompt from a manager template and checks its buttons, its keys and the rule of
// one showing per launch. The window and the flag that it has been shown live in
// Rate_ManagerShared on the engine, so the menu, the counter and a second manager all meet the
// same state. Each PromptLaunch is a new launch with that flag unset. After a button or Escape the
// tests wait a little longer than the closing animation before they expect the window to be
// inactive.
constexpr double kExit = 0.25;  // the window's closing animation

struct PromptLaunch : ServiceLaunch {
    RecordingApplication* app = nullptr;
    KeyProbe* probe = nullptr;
    PromptLaunch() {
        auto a = std::make_unique<RecordingApplication>();
        // Taken before the move, which leaves `a` empty. The engine owns the application from then
        // on, and `app` is valid only as long as the engine is.
        app = a.get();
        engine.setApp(std::move(a));
        make("templates/managers/Languages.json");
        make("templates/managers/Rate_Manager.json");
        probe = engine.createObject("Menu")->addComponent<KeyProbe>();
        frames(1);
    }
    GameObject* window() const { return engine.findByPath("Rate_Manager/Window"); }
    void click(const std::string& name) {
        Button* b = engine.findByPath("Rate_Manager/Window/Card/" + name)->getComponent<Button>();
        // pointerClick() is called directly, so this check makes sure that the button would take a
        // click at that moment. A failed ASSERT leaves only this helper, and the test itself goes
        // on.
        ASSERT_TRUE(b->takesClick()) << name;
        b->pointerClick();
    }
};

}  // namespace

TEST(RatePrompt, ShowsOncePerLaunchFromTheMenuOrTheCounter) {
    PromptLaunch p;
    EXPECT_FALSE(p.window()->activeSelf());
    Rate_Manager::showRateWindows(p.engine);  // the menu asks
    EXPECT_TRUE(p.window()->activeSelf());
    p.seconds(0.5);
    p.click("NotNow");
    p.seconds(kExit + 0.05);
    EXPECT_FALSE(p.window()->activeSelf());

    // The counter's call later in the launch changes nothing.
    GameObject* holder = p.engine.createObject("Counter");
    auto* counter = holder->addComponent<Counter>();
    // Makes the run look 60 s long. More than 40 s with few points would offer the prompt in a
    // fresh launch, so here only the earlier showing holds it back.
    p.engine.time().sceneLoadTime = p.engine.time().time - 60;
    counter->setPoint(5, false);
    Rate_Manager::showRateWindows(p.engine);
    p.frames(2);
    EXPECT_FALSE(p.window()->activeSelf());
    EXPECT_TRUE(p.app->openedURLs().empty());
}

TEST(RatePrompt, RateOpensTheStorePageAndTheSecondLinkItsOwn) {
    // Each button needs its own launch, because the prompt does not open twice in one.
    for (const char* button : {"Rate", "Page"}) {
        PromptLaunch p;
        Rate_Manager::showRateWindows(p.engine);
        p.seconds(0.5);
        p.click(button);
        p.seconds(kExit + 0.05);
        EXPECT_FALSE(p.window()->activeSelf()) << button;
        // Exactly one address per click: the two buttons must not trigger each other's page.
        ASSERT_EQ(p.app->openedURLs().size(), 1u) << button;
        EXPECT_EQ(p.app->openedURLs()[0],
                  std::string(button) == "Rate" ? "https://cubefill.net/rate/android" : "https://cubefill.net/");
    }
}

TEST(RatePrompt, TakesTheFocusOnRateAndEscapeDismissesItWithoutReachingTheMenu) {
    PromptLaunch p;
    Rate_Manager::showRateWindows(p.engine);
    p.frames(1);
    EXPECT_EQ(p.engine.keyboardFocus().focused(), p.engine.findByPath("Rate_Manager/Window/Card/Rate"));
    p.seconds(0.5);
    // The focus starts on Rate, two tabs bring it to NotNow and a third wraps round to Rate, so
    // the prompt has three stops.
    p.press("tab");
    p.press("tab");
    EXPECT_EQ(p.engine.keyboardFocus().focused(), p.engine.findByPath("Rate_Manager/Window/Card/NotNow"));
    p.press("tab");  // the focus stays inside the prompt
    EXPECT_EQ(p.engine.keyboardFocus().focused(), p.engine.findByPath("Rate_Manager/Window/Card/Rate"));
    p.press("escape");
    p.seconds(kExit + 0.05);
    EXPECT_FALSE(p.window()->activeSelf());
    EXPECT_EQ(p.probe->escapes, 0);
    EXPECT_TRUE(p.app->openedURLs().empty());
    p.press("escape");  // with the prompt gone, Escape is the menu's again
    EXPECT_EQ(p.probe->escapes, 1);
}

TEST(RatePrompt, AManagerFromAReloadedSceneLeavesTheKeptWindowAlone) {
    PromptLaunch p;
    // Fetched before the second manager exists, since afterwards the same path could fit either
    // window.
    GameObject* kept = p.window();
    // "Starter" loaded again after a language change makes a second one, an
    // ordinary object of that scene.
    GameObject* second = p.make("templates/managers/Rate_Manager.json");
    EXPECT_FALSE(second->isKept());
    // The second manager must not put its own window in place of the first; otherwise destroying
    // it below would take the registered window away.
    EXPECT_EQ(p.engine.shared<Rate_ManagerShared>().window.get(), kept);
    // Stands for the unloading of the scene that owned the second manager. The kept window must
    // still open afterwards.
    p.engine.destroy(second);
    p.frames(1);
    Rate_Manager::showRateWindows(p.engine);
    EXPECT_TRUE(kept->activeSelf());
    EXPECT_TRUE(p.engine.shared<Rate_ManagerShared>().hasAlreadyShow);
}

TEST(RatePrompt, WithoutAWindowNothingCountsAsShown) {
    ServiceLaunch launch;
    // No manager has been made yet, so there is nothing to open, and the call must not use up the
    // launch's single showing.
    Rate_Manager::showRateWindows(launch.engine);
    EXPECT_FALSE(launch.engine.shared<Rate_ManagerShared>().hasAlreadyShow);
    launch.make("templates/managers/Rate_Manager.json");
    // Works in the same launch because the flag stayed false. No frame runs after make(), so the
    // window must already be registered when make() returns.
    Rate_Manager::showRateWindows(launch.engine);
    EXPECT_TRUE(launch.engine.findByPath("Rate_Manager/Window")->activeSelf());
}
