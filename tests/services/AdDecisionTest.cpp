// The games counter after each run: when an ad is due, when the rate
// prompt is offered instead, and what the ads switch and a level-up change.
#include <gtest/gtest.h>

#include <vector>

#include "ServiceLaunch.h"
#include "platform/services/RecordingAds.h"
#include "progression/levelNotifics.h"
#include "services/Counter.h"
#include "services/Rate_Manager.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {

struct GameRun {
    int points;
    bool levelUp = false;       // the player's level rose in the run
    bool panelShowing = false;  // the new-level panel is open at its end
    double sceneSeconds = 10;   // how long the game scene was open
};

struct DecisionCase {
    const char* name;
    bool show;  // what the ads switch left
    std::vector<GameRun> runs;
    // After each run: A an ad shown, a an ad due but forbidden (the
    // counters cleared), P the prompt shown, - neither.
    const char* expected;
};
void PrintTo(const DecisionCase& c, std::ostream* os) { *os << c.name; }

const DecisionCase kCases[] = {
    {"OneRunOf150", true, {{150}}, "A"},
    {"FiveRunsUnder50", true, {{10}, {10}, {10}, {10}, {5}}, "--P-A"},
    {"ThreeRunsBetween50And149", true, {{20}, {20}, {20}}, "--A"},
    {"TwoRunsReaching150", true, {{40}, {120}}, "-A"},
    {"AfterAnAdTheCountStartsAgain", true, {{150}, {10}, {10}, {10}}, "A--P"},
    {"SwitchNoClearsTheCountersAndOffersNothing", false, {{150}, {10}, {10}, {10}, {10}, {5}}, "a--P-a"},
    {"SwitchNoOnTheFifthSmallRun", false, {{10}, {10}, {10}, {10}, {5}}, "--P-a"},
    {"LevelUpInTheThirdRun", true, {{10}, {10}, {10, true}, {10}, {10}}, "----A"},
    {"NewLevelPanelOpenAfterTheThirdRun", true, {{10}, {10}, {10, false, true}}, "---"},
    {"ALongFirstRun", true, {{10, false, false, 41}}, "P"},
    {"FortySecondsIsNotMore", true, {{10, false, false, 40}}, "-"},
    {"ALongRunWithALevelUp", true, {{10, true, false, 60}}, "-"},
    {"ALongRunThatMakesAnAdDue", true, {{150, false, false, 60}}, "A"},
    {"ThePromptComesOncePerLaunch", true, {{10, false, false, 50}, {10, false, false, 50}, {10}}, "P--"},
};

class AdDecision : public testing::TestWithParam<DecisionCase> {};

}  // namespace

TEST_P(AdDecision, FollowsTheRunsOfTheLaunch) {
    ServiceLaunch launch;
    Engine& e = launch.engine;
    auto ads = std::make_shared<RecordingAds>();
    e.provide<AdsService>(ads);
    launch.make("templates/managers/Rate_Manager.json");
    GameObject* holder = e.createObject("Counter");
    holder->tag = "counter";
    Counter* counter = holder->addComponent<Counter>();
    counter->show = GetParam().show;
    auto* panel = e.createObject("LevelNotifics")->addComponent<levelNotifics>();
    counter->notifics = panel;
    launch.frames(1);

    std::string seen;
    for (const GameRun& run : GetParam().runs) {
        const size_t adsBefore = ads->calls.size();
        const bool promptBefore = e.shared<Rate_ManagerShared>().hasAlreadyShow;
        panel->isShowing = run.panelShowing;
        e.time().sceneLoadTime = e.time().time - run.sceneSeconds;
        counter->setPoint(run.points, run.levelUp);
        const bool cleared = counter->puntiTotali == 0 && counter->numeroPartite == 0;
        if (ads->calls.size() > adsBefore) seen += 'A';
        else if (cleared) seen += 'a';
        else if (!promptBefore && e.shared<Rate_ManagerShared>().hasAlreadyShow) seen += 'P';
        else seen += '-';
    }
    EXPECT_EQ(seen, GetParam().expected);
    for (size_t i = 1; i < ads->calls.size(); ++i) EXPECT_EQ(ads->calls[i], "show skip10");
}

INSTANTIATE_TEST_SUITE_P(Runs, AdDecision, testing::ValuesIn(kCases),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(AdDecision, EveryCounterMadeInitialisesTheAdsWithTheGameIdentifier) {
    ServiceLaunch launch;
    auto ads = std::make_shared<RecordingAds>();
    launch.engine.provide<AdsService>(ads);
    launch.make("templates/managers/Counter.json");
    launch.make("templates/managers/Counter.json");  // a second one is not kept, and still initialises
    ASSERT_EQ(ads->calls.size(), 2u);
    EXPECT_EQ(ads->calls[0], "initialize 2026001");
    EXPECT_EQ(ads->calls[1], ads->calls[0]);
}
