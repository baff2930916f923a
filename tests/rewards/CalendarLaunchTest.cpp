// Whole launches: a calendar the game could not show is refused before the
// first frame, and --clock plays a launch across a month's end.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "../play/ChangedContent.h"
#include "app/Launch.h"
#include "rewards/timeManager.h"

using namespace cf;
using namespace cf::test;

namespace {

// Starts the game through Launch and judges it from outside, by exit status, stderr, store and
// clock. The refused cases edit the first component of the timeManager template in a content
// folder of their own, and expect start() to fail. The clock case runs a fixed number of headless
// frames, then reads what the daily check left behind.
struct BadCalendar {
    const char* what;
    std::function<void(nlohmann::json&)> change;
    const char* line;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BadCalendar; failures then print the case's name instead of its bytes.
void PrintTo(const BadCalendar& b, std::ostream* os) { *os << b.what; }

class RefusedCalendar : public ::testing::TestWithParam<BadCalendar> {};

}  // namespace

TEST_P(RefusedCalendar, StopsTheLaunchWithOneLine) {
    // Declared before the launch, so the changed content outlives it.
    ChangedContent content("templates/managers/timeManager.json",
                           [&](nlohmann::json& t) { GetParam().change(t["object"]["components"][0]); });
    LaunchOptions options;
    options.headless = true;
    options.content = content.dir.path().string();
    Launch launch(options);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(launch.start());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(launch.exitStatus(), 2);
    EXPECT_EQ(said.find("cubefill: templates/managers/timeManager.json: "), 0u) << said;
    EXPECT_NE(said.find(GetParam().line), std::string::npos) << said;
    // The first newline is also the last character, so exactly one line was written.
    EXPECT_EQ(said.find('\n'), said.size() - 1) << said;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedCalendar,
    ::testing::Values(BadCalendar{"no day cells",
                                  [](nlohmann::json& tm) {
                                      // The cell lists are emptied together, so they still agree
                                      // in length and the lack of days is what gets reported.
                                      tm["days"] = nlohmann::json::array();
                                      tm["dayPoints"] = nlohmann::json::array();
                                      tm["dayBonus"] = nlohmann::json::array();
                                  },
                                  "timeManager days: needs at least one day cell, found none"},
                      BadCalendar{"a reward short", [](nlohmann::json& tm) { tm["Rewards"].erase(6); },
                                  "timeManager Rewards: needs a reward for each of the 7 day cells, found 6"}),
    [](const testing::TestParamInfo<BadCalendar>& i) {
        // GoogleTest allows no spaces in parameter names: "no day cells" becomes "no_day_cells".
        std::string n = i.param.what;
        for (char& c : n)
            if (c == ' ') c = '_';
        return n;
    });

TEST(CalendarLaunch, AClockSetBeforeAMonthsEndRunsOnIntoTheNextMonth) {
    TempDir data;
    LaunchOptions options;
    options.headless = true;
    options.dataDir = data.path().string();
    options.clock = parseLocalDateTime("2027-01-31T23:59:50");
    // At 60 frames a second this leaves 1.5 s after the check at 30 s.
    options.frames = 31 * 60 + 30;  // 31.5 s
    Launch launch(options);
    ASSERT_TRUE(launch.start());
    EXPECT_EQ(launch.run(), 0);
    Engine& e = launch.engine();
    // The first launch stored the 31st of January; the check 30 s later, on
    // the 1st of February, continues the streak.
    EXPECT_EQ(e.store().getString("day"), "01");
    EXPECT_EQ(e.store().getString("month"), "02");
    EXPECT_EQ(e.store().getInt("day0"), 1);
    auto* tm = e.findWithTag("time")->getComponent<game::timeManager>();
    EXPECT_TRUE(tm->haveToGet);
    EXPECT_TRUE(tm->panel->activeSelf());
    // 23:59:50 plus 31.5 s is 00:00:21.5, read in whole seconds.
    EXPECT_EQ(e.clock().now(), (LocalDateTime{2027, 2, 1, 0, 0, 21}));
}
