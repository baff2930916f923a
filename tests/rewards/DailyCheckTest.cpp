// The daily check: the streak rises on the next day and opens the calendar,
// resets after a missed day, and leaves the stored day alone; a first
// launch or a stored date the game did not write only stores today.
#include <gtest/gtest.h>

#include "../platform/store/TempDir.h"
#include "StreakBoot.h"
#include "platform/content/ContentTemplate.h"
#include "platform/store/SqliteStore.h"

using namespace cf;
using namespace cf::test;

TEST(DailyCheck, ConsecutiveDaysRaiseTheStreakOnceADayAndOpenTheCalendar) {
    StreakBoot s(at(11, 3), StoredStreak{"10", "03", 2});
    timeManager& tm = s.tm();
    EXPECT_EQ(tm.day0, 3);
    EXPECT_TRUE(tm.haveToGet);
    EXPECT_TRUE(s.panelOpen());
    EXPECT_EQ(s.storedStreak(), 3);
    EXPECT_EQ(s.stored("day"), "11");
    EXPECT_EQ(s.stored("month"), "03");

    // Checks later that day change nothing.
    tm.getRewards();
    tm.exit();
    s.seconds(61);
    EXPECT_EQ(tm.day0, 3);
    EXPECT_FALSE(tm.haveToGet);
    EXPECT_FALSE(s.panelOpen());

    // The next day, within 30 s: one more.
    s.clock->setDate(12, 3);
    s.seconds(30);
    EXPECT_EQ(tm.day0, 4);
    EXPECT_TRUE(s.panelOpen());
    EXPECT_EQ(s.highlighted(), std::vector<size_t>{4});
    EXPECT_EQ(s.storedStreak(), 4);
    s.seconds(60);
    EXPECT_EQ(tm.day0, 4);
}

TEST(DailyCheck, AMissedDayStartsTheStreakAgainWithNoCalendar) {
    StreakBoot s(at(13, 3), StoredStreak{"10", "03", 5});
    EXPECT_EQ(s.tm().day0, 0);
    EXPECT_FALSE(s.tm().haveToGet);
    EXPECT_FALSE(s.panelOpen());
    EXPECT_EQ(s.storedStreak(), 0);
    EXPECT_EQ(s.stored("day"), "13");
}

TEST(DailyCheck, AResetTakesBackAnUncollectedRewardFromTheOpenCalendar) {
    StreakBoot s(at(11, 3), StoredStreak{"10", "03", 2});
    s.seconds(0.5);
    ASSERT_TRUE(s.get().takesClick());
    s.clock->setDate(13, 3);  // left open over a whole day
    s.seconds(30);
    EXPECT_EQ(s.tm().day0, 0);
    EXPECT_FALSE(s.tm().haveToGet);
    EXPECT_FALSE(s.get().takesClick());
    EXPECT_TRUE(s.tm().textComeBack->activeSelf());
    const int before = missionsOf(s.engine()).points;
    s.tm().getRewards();
    s.seconds(2);
    EXPECT_EQ(missionsOf(s.engine()).points, before);
}

TEST(DailyCheck, OnTheStoredDayOrAnEarlierOneNothingChanges) {
    for (const char* storedDay : {"10", "20"}) {
        StreakBoot s(at(10, 3), StoredStreak{storedDay, "03", 4});
        EXPECT_EQ(s.tm().day0, 4) << storedDay;
        EXPECT_FALSE(s.tm().haveToGet);
        EXPECT_FALSE(s.panelOpen());
        EXPECT_EQ(s.stored("day"), storedDay);
        // The save 5 s later stores the day the check read.
        s.seconds(5.1);
        EXPECT_EQ(s.stored("day"), "10");
        EXPECT_EQ(s.storedStreak(), 4);
    }
}

TEST(DailyCheck, AFirstLaunchStoresTodayAndChangesNothingElse) {
    StreakBoot s(at(7, 9));
    EXPECT_EQ(s.stored("day"), "07");
    EXPECT_EQ(s.stored("month"), "09");
    EXPECT_EQ(s.storedStreak(), 0);
    EXPECT_EQ(s.tm().day0, 0);
    EXPECT_FALSE(s.panelOpen());
    // The next day continues from it.
    s.clock->setDate(8, 9);
    s.seconds(30);
    EXPECT_EQ(s.tm().day0, 1);
    EXPECT_TRUE(s.panelOpen());
}

TEST(DailyCheck, AStoredDateTheGameDidNotWriteIsReplacedByTodayAndTheStreakKept) {
    struct Bad {
        const char* what;
        std::function<void(SettingsStore&)> write;
    };
    // clang-format off
    const Bad cases[] = {
        {"a day that is no number", [](SettingsStore& st) { st.setString("day", "tenth"); st.setString("month", "03"); }},
        {"a day past 32 bits", [](SettingsStore& st) { st.setString("day", "4294967306"); st.setString("month", "03"); }},
        {"month 13", [](SettingsStore& st) { st.setString("day", "10"); st.setString("month", "13"); }},
        {"the 31st of April", [](SettingsStore& st) { st.setString("day", "31"); st.setString("month", "04"); }},
        {"a day stored as an int", [](SettingsStore& st) { st.setInt("day", 10); st.setString("month", "03"); }},
        {"no month", [](SettingsStore& st) { st.setString("day", "10"); }},
    };
    // clang-format on
    for (const Bad& b : cases) {
        StreakBoot s(at(11, 3), [&](SettingsStore& st) {
            b.write(st);
            st.setInt("day0", 6);
        });
        EXPECT_EQ(s.stored("day"), "11") << b.what;
        EXPECT_EQ(s.stored("month"), "03") << b.what;
        EXPECT_EQ(s.storedStreak(), 6) << b.what;
        EXPECT_EQ(s.tm().day0, 6) << b.what;
        EXPECT_FALSE(s.tm().haveToGet) << b.what;
        EXPECT_FALSE(s.panelOpen()) << b.what;
    }
}

TEST(DailyCheck, AStoredStreakBelowZeroReadsAsZero) {
    StreakBoot s(at(11, 3), StoredStreak{"10", "03", -5});
    EXPECT_EQ(s.tm().day0, 1);
    EXPECT_EQ(s.highlighted(), std::vector<size_t>{1});
    EXPECT_EQ(s.storedStreak(), 1);
}

// The date changes in the 5 s between a check and its save: the save stores
// the date its check read, and the next check continues the streak.
TEST(DailyCheck, ADateChangeBetweenACheckAndItsSaveIsContinuedByTheNextCheck) {
    StreakBoot s(at(11, 3, 23, 59, 58), StoredStreak{"10", "03", 2});
    timeManager& tm = s.tm();
    EXPECT_EQ(tm.day0, 3);
    s.clock->set(at(12, 3, 0, 0, 1));
    s.seconds(5.1);
    EXPECT_EQ(s.stored("day"), "11");
    tm.getRewards();
    tm.exit();
    s.seconds(25);
    EXPECT_EQ(tm.day0, 4);
    EXPECT_TRUE(s.panelOpen());
    EXPECT_EQ(s.stored("day"), "12");
}

TEST(DailyCheck, OnlyTheKeptCalendarChecksTheDate) {
    StreakBoot s(at(10, 3), StoredStreak{"10", "03", 2});
    // The boot scene loaded again (after the language chooser) makes a
    // second manager, which goes with its scene.
    GameObject* second = s.engine().instantiate(
        loadTemplate(CUBEFILL_SOURCE_CONTENT, makeRegistry(), "templates/managers/timeManager.json"), nullptr);
    EXPECT_FALSE(second->isKept());
    EXPECT_EQ(&s.tm(), s.engine().findWithTag("time")->getComponent<timeManager>());
    s.clock->setDate(11, 3);
    s.seconds(30);
    EXPECT_EQ(s.tm().day0, 3);
    EXPECT_TRUE(s.panelOpen());
    EXPECT_FALSE(second->getComponent<timeManager>()->panel->activeSelf());
    EXPECT_FALSE(second->getComponent<timeManager>()->haveToGet);
}

// Two copies of the game on one data folder: a copy whose save comes after
// the other one wrote a newer day leaves it, so the day is paid once.
TEST(DailyCheck, TwoCopiesOnOneFolderRaiseTheStreakOnceADay) {
    TempDir dir;
    auto onFolder = [&](Engine& e) {
        std::string message;
        e.setStore(SqliteStore::open(dir.path(), message));
    };
    auto yesterday = [](SettingsStore& st) { StoredStreak{"10", "03", 2}.writeTo(st); };
    StreakBoot a(at(11, 3, 23, 59, 58), yesterday, onFolder);
    EXPECT_EQ(a.tm().day0, 3);
    a.tm().getRewards();
    a.tm().exit();
    StreakBoot b(at(12, 3, 0, 0, 1), {}, onFolder);
    EXPECT_EQ(b.tm().day0, 4);
    a.clock->set(at(12, 3, 0, 0, 2));
    a.seconds(30.1);  // a's save, then its next check
    b.seconds(30.1);
    EXPECT_EQ(a.tm().day0, 4);
    EXPECT_FALSE(a.tm().haveToGet);  // b offered the 12th; a offers it no second time
    EXPECT_FALSE(a.panelOpen());
    EXPECT_EQ(b.tm().day0, 4);
    EXPECT_EQ(a.storedStreak(), 4);
    EXPECT_EQ(a.stored("day"), "12");
}
