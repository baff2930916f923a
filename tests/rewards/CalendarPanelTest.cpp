// The reward calendar: what it shows when a reward is due and when not, the
// count-up into the player points, and its use by keyboard and by mouse in
// whatever scene shows.
#include <gtest/gtest.h>

#include <set>

#include "StreakBoot.h"
#include "language/textTranslator.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Graphic.h"

using namespace cf;
using namespace cf::test;

namespace {

// Boots the game with a chosen date and a stored streak, then drives the calendar through
// timeManager's methods or through clicks and keys. A collected reward goes from Get through a
// count-up, which pays the points into achievmentsManager, to OK and back to the calendar. The
// streak counts from 0 and picks the highlighted cell, up to the last one. Simulated time matters:
// a newly opened panel gets half a second before its first click or key, and a new date is noticed
// within 30 s.
const std::string kCard = "timeManager/Panel/Card/";

// Without a child name the label is read from the object itself. The child and its Label must
// exist, as neither lookup is checked.
std::string textOf(const ObjectRef& o, const char* child = nullptr) {
    GameObject* holder = child ? o->find(child) : o.get();
    return holder->getComponent<Label>()->text;
}

// The bonus can be any of three amounts, so tests accept each: a base of 1000 would allow 2500,
// 6000 or 21000. The bare base is rejected, so a missing bonus fails.
bool isBonus(int paid, int base) { return paid == base + 1500 || paid == base + 5000 || paid == base + 20000; }

// Frames until the count-up has paid; the seconds it took.
double untilPaid(StreakBoot& s) {
    // OK appearing is the sign of payment, so it must be hidden when this is called. The wait is
    // capped at 10 s; the -1 returned then fails the callers' lower bounds.
    for (int i = 1; i <= 10 * 60; ++i) {
        s.frames(1);
        if (s.tm().buttonOk->activeSelf()) return i / 60.0;
    }
    return -1;
}

}  // namespace

TEST(CalendarPanel, ADueRewardIsCollectedThroughTheCountUpIntoThePlayerPoints) {
    StreakBoot s(at(11, 3), StoredStreak{"10", "03", 2});
    timeManager& tm = s.tm();
    achievmentsManager& missions = missionsOf(s.engine());
    const int before = missions.points;
    ASSERT_TRUE(s.panelOpen());
    EXPECT_TRUE(tm.calendar->activeSelf());
    EXPECT_FALSE(tm.animation->activeSelf());
    EXPECT_TRUE(s.get().interactable);
    EXPECT_TRUE(tm.textRewards->activeSelf());
    EXPECT_FALSE(tm.textComeBack->activeSelf());
    // The stored streak of 2 grows by one on the next day, giving index 3, the fourth cell.
    EXPECT_EQ(s.highlighted(), std::vector<size_t>{3});
    // Each cell shows what it pays; the fourth and the seventh add a bonus.
    ASSERT_EQ(tm.days.size(), 7u);
    for (size_t i = 0; i < tm.days.size(); ++i) {
        EXPECT_EQ(tm.dayPoints[i]->text, std::to_string(tm.Rewards[i].points));
        EXPECT_EQ(tm.dayBonus[i]->activeSelf(), i == 3 || i == 6) << i;
        if (i > 0) {
            EXPECT_GT(tm.Rewards[i].points, tm.Rewards[i - 1].points);
        }
    }

    s.seconds(0.5);  // the panel has shown
    s.click(tm.buttonGet);
    EXPECT_TRUE(isBonus(tm.totalEarned, tm.Rewards[3].points)) << tm.totalEarned;
    EXPECT_FALSE(tm.haveToGet);
    EXPECT_FALSE(s.get().interactable);
    EXPECT_TRUE(tm.textComeBack->activeSelf());
    EXPECT_FALSE(tm.calendar->activeSelf());
    EXPECT_TRUE(tm.animation->activeSelf());
    EXPECT_FALSE(tm.buttonOk->activeSelf());
    EXPECT_EQ(missions.points, before);  // paid only when the count-up ends

    // The lower bound shows that the points were really counted up and not paid at once.
    EXPECT_GT(untilPaid(s), 1.2);
    EXPECT_EQ(tm.points->text, std::to_string(tm.totalEarned));
    EXPECT_EQ(missions.points, before + tm.totalEarned);
    EXPECT_EQ(s.engine().store().getInt("points"), before + tm.totalEarned);

    s.click(tm.buttonOk);
    EXPECT_TRUE(tm.calendar->activeSelf());
    EXPECT_FALSE(tm.animation->activeSelf());
    s.click(tm.buttonExit);
    EXPECT_FALSE(s.panelOpen());
    // Time for a second payment to show itself, if closing the panel or a leftover count-up caused
    // one.
    s.seconds(2);
    EXPECT_EQ(missions.points, before + tm.totalEarned);  // once
}

TEST(CalendarPanel, OpenedByHandWithNothingDueShowsTheComeBackTextOnTheStreaksCell) {
    StreakBoot s(at(10, 3), StoredStreak{"10", "03", 0});
    timeManager& tm = s.tm();
    ASSERT_FALSE(s.panelOpen());
    tm.showPanel();
    s.frames(1);
    EXPECT_TRUE(s.panelOpen());
    EXPECT_FALSE(s.get().interactable);
    EXPECT_TRUE(tm.textComeBack->activeSelf());
    EXPECT_FALSE(tm.textRewards->activeSelf());
    EXPECT_EQ(s.highlighted(), std::vector<size_t>{0});
    // The focus goes to the close button, the one that does something.
    EXPECT_EQ(s.focused(), kCard + "Close");
    s.seconds(0.5);
    // Get is not interactable here, so the click must start no count-up and earn nothing.
    s.click(tm.buttonGet);
    EXPECT_TRUE(tm.calendar->activeSelf());
    EXPECT_EQ(tm.totalEarned, 0);
}

TEST(CalendarPanel, AStreakPastTheLastCellKeepsTheLastCellAndItsReward) {
    // A stored 6 becomes 7, the first streak with no cell of its own, as the seven cells are
    // indexed 0 to 6. The streak itself keeps growing; only correctedDay0 is held at 6.
    for (int stored : {6, 9, 400}) {
        StreakBoot s(at(11, 3), StoredStreak{"10", "03", stored});
        timeManager& tm = s.tm();
        EXPECT_EQ(tm.day0, stored + 1);
        EXPECT_EQ(tm.correctedDay0, 6);
        EXPECT_EQ(s.highlighted(), std::vector<size_t>{6});
        tm.getRewards();
        EXPECT_TRUE(isBonus(tm.totalEarned, tm.Rewards[6].points)) << tm.totalEarned;
    }
}

TEST(CalendarPanel, TenPointsShowAtOnceAndElevenCountUpFromZeroAfterAFifthOfASecond) {
    StreakBoot s(at(10, 3), StoredStreak{"10", "03", 0});
    timeManager& tm = s.tm();
    achievmentsManager& missions = missionsOf(s.engine());
    const int before = missions.points;
    tm.showPanel();
    // Ten is the largest amount tried without a count-up: text, OK button and payment are all
    // there when the call returns.
    tm.openAnimation(10);
    EXPECT_EQ(tm.points->text, "10");
    EXPECT_TRUE(tm.buttonOk->activeSelf());
    EXPECT_EQ(missions.points, before + 10);

    tm.closeAnimation();
    tm.openAnimation(11);
    EXPECT_EQ(tm.points->text, "0");
    EXPECT_FALSE(tm.buttonOk->activeSelf());  // hidden again for this count-up
    s.seconds(0.15);
    EXPECT_EQ(tm.points->text, "0");
    std::set<std::string> shown;
    double took = 0.15;
    // The 5 s limit ends the loop if OK never appears, and the timing check below then fails.
    while (!tm.buttonOk->activeSelf() && took < 5) {
        s.frames(1);
        took += 1 / 60.0;
        shown.insert(tm.points->text);
        if (!tm.buttonOk->activeSelf()) {
            // While OK is hidden only the first 10 points are in; the 11 arrive together with the
            // button, making 21.
            EXPECT_EQ(missions.points, before + 10);
        }
    }
    // 0.2 s of waiting plus 1.25 s of climbing is 1.45 s, with a tolerance of three frames.
    EXPECT_NEAR(took, 0.2 + 75 / 60.0, 0.05);
    EXPECT_EQ(tm.points->text, "11");
    EXPECT_TRUE(shown.count("5") && shown.count("6")) << "climbs through the middle";
    EXPECT_EQ(missions.points, before + 21);
}

TEST(CalendarPanel, ClosingTheCalendarStopsNeitherTheCountUpNorTheDailyCheck) {
    StreakBoot s(at(11, 3), StoredStreak{"10", "03", 0});
    timeManager& tm = s.tm();
    achievmentsManager& missions = missionsOf(s.engine());
    const int before = missions.points;
    tm.getRewards();
    tm.exit();
    EXPECT_FALSE(s.panelOpen());
    s.seconds(2);
    // The second cell carries no bonus, so the amount paid is exact.
    EXPECT_EQ(missions.points, before + tm.Rewards[1].points);
    s.clock->setDate(12, 3);
    // The daily check comes every 30 s, so this wait holds one wherever the interval stood.
    s.seconds(30);
    EXPECT_EQ(tm.day0, 2);
    EXPECT_TRUE(s.panelOpen());
}

TEST(CalendarPanel, WorksByKeyboardAloneFromGetToClose) {
    StreakBoot s(at(11, 3), StoredStreak{"10", "03", 2});
    timeManager& tm = s.tm();
    s.frames(1);
    EXPECT_EQ(s.focused(), kCard + "Calendar/Get");
    s.seconds(0.5);
    s.keys({"return"});
    EXPECT_TRUE(tm.animation->activeSelf());
    s.frames(1);
    EXPECT_EQ(s.focused(), "");  // OK is not there yet
    ASSERT_GT(untilPaid(s), 0);
    s.frames(1);
    EXPECT_EQ(s.focused(), kCard + "Reward/Ok");
    s.keys({"return"});
    EXPECT_TRUE(tm.calendar->activeSelf());
    s.frames(1);
    EXPECT_EQ(s.focused(), kCard + "Close");
    // Tab stays inside the calendar: Get takes no click now, so Close is all.
    s.keys({"tab"});
    EXPECT_EQ(s.focused(), kCard + "Close");
    s.keys({"return"});
    EXPECT_FALSE(s.panelOpen());
}

TEST(CalendarPanel, OpensByItselfOverTheGameSceneTakesTheFocusAndPausesTheRun) {
    // Today is still the stored day, so the check at boot offers nothing and the run can start
    // with the calendar closed.
    StreakBoot s(at(10, 3, 23, 59, 45), StoredStreak{"10", "03", 1});
    s.loadGame();
    s.frames(1);
    s.engine().findWithTag("limit")->setActive(false);  // the run goes on
    gameManager& gm = *s.engine().findWithTag("manager")->getComponent<gameManager>();
    EXPECT_FALSE(s.panelOpen());
    // The clock jumps past midnight, and the next check within 30 s opens the calendar over the
    // run.
    s.clock->set(at(11, 3, 0, 0, 1));
    s.seconds(30);
    ASSERT_TRUE(s.panelOpen());
    EXPECT_EQ(s.engine().sceneName(), "Game");
    // The run waits paused beneath, so no cube falls while the calendar shows.
    EXPECT_TRUE(gm.isPause);
    EXPECT_EQ(s.engine().time().timeScale, 0.f);
    EXPECT_EQ(s.engine().keyboardFocus().frontScope(s.engine()), s.tm().panel.get());
    EXPECT_EQ(s.focused(), kCard + "Calendar/Get");
    // It keeps the keys from the run beneath: the pause key resumes nothing;
    // Escape closes the calendar, and the pause panel is there to resume.
    s.seconds(0.5);
    s.keys({"p"});
    s.frames(1);
    EXPECT_TRUE(gm.isPause);
    EXPECT_TRUE(s.panelOpen());
    s.keys({"escape"});
    s.frames(1);
    EXPECT_FALSE(s.panelOpen());
    EXPECT_TRUE(gm.isPause);
    EXPECT_TRUE(gm.pausePanel->activeInHierarchy());
    s.seconds(1);
    s.keys({"p"});
    // Resuming is given two seconds before the pause flag and the time scale are read.
    s.seconds(2);
    EXPECT_FALSE(gm.isPause);
    EXPECT_EQ(s.engine().time().timeScale, 1.f);
    // The run's streak button opens it again.
    gm.day0();
    EXPECT_TRUE(s.panelOpen());
}

TEST(CalendarPanel, SpeaksTheLanguageChosenSinceItWasMade) {
    StreakBoot s(at(11, 3), StoredStreak{"10", "03", 0});
    timeManager& tm = s.tm();
    EXPECT_EQ(textOf(tm.buttonGet, "Label"), "GET");
    tm.exit();
    // The language changes while the calendar is closed, so showing it again has to bring the new
    // texts.
    speak(s.engine(), 1);
    tm.showPanel();
    EXPECT_EQ(textOf(tm.buttonGet, "Label"), "RITIRA");
    EXPECT_EQ(textOf(tm.textRewards), "La ricompensa di oggi è pronta!");
    EXPECT_EQ(textOf(tm.days[0], "Day"), "GIORNO 1");
    EXPECT_EQ(s.engine().findByPath(kCard + "Calendar/Title")->getComponent<Label>()->text, "RICOMPENSE GIORNALIERE");
    // A reward is still due, so this text is hidden, yet it must be translated already because
    // collecting brings it up.
    EXPECT_EQ(textOf(tm.textComeBack), "Torna domani per una nuova ricompensa!");
}
