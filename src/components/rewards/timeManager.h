#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "rewards/Calendar.h"
#include "rewards/rewards.h"

namespace cf {
class Label;
}  // namespace cf

namespace cf::game {

class achievmentsManager;

struct timeManagerShared {
    bool created = false;  // the keep-once flag
};

// The day streak and the reward calendar, for the whole launch. Every 30 s
// it compares today with the date of the last check: the next day raises
// the streak and opens the calendar in whatever scene shows, with the day's
// reward to collect; a missed day starts the streak again. Collecting counts
// the reward up in the reward view and then adds it to the player points.
//
// It sits on an object of the boot path that stays active, with the
// calendar (`panel`) as its child, so closing the calendar stops neither the
// checks nor a count-up.
class timeManager : public Component {
    CF_COMPONENT(timeManager)
    timeManager();

    Calendar currentDate;          // today, as the last check read it
    Calendar oldDate;              // the stored date the last check read
    std::vector<rewards> Rewards;  // by day cell
    bool haveToGet = false;
    int day0 = 0;  // the day streak
    int totalEarned = 0;
    int correctedDay0 = 0;  // the highlighted cell: the streak, at most the last cell
    Ref<achievmentsManager> managerAchievment;
    Color today, white;
    ObjectRef panel;              // the calendar as a whole
    ObjectRef animation;          // the reward view
    ObjectRef calendar;           // the row of cells and the buttons
    Ref<Label> points;            // the count-up's number
    std::vector<ObjectRef> days;  // the day cells, each with an image
    ObjectRef buttonGet, buttonOk, textComeBack, textRewards;
    // The calendar's close button: the focus goes there when nothing is due.
    ObjectRef buttonExit;
    // Each cell's reward and its mystery-bonus mark, filled from `Rewards`
    // so that what a cell shows is what it pays (optional; by day cell).
    std::vector<Ref<Label>> dayPoints;
    std::vector<ObjectRef> dayBonus;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    std::string validate() const override;
    void awake() override;

    Sequence setTime();
    void getTime();
    void save();
    void showPanel();
    void getRewards();
    int returnMysteryBox();
    void openAnimation(int _points);
    Sequence setPointText(int punti, Ref<Label> testo, float delay);
    void closeAnimation();
    void exit();

private:
    // What the store held under the streak's keys when this copy last read
    // or wrote them: a difference at a save means another running copy of
    // the game wrote since, and its values are the newer ones.
    struct StoredStreak {
        std::string day, month;
        int day0 = 0;
        bool operator==(const StoredStreak&) const = default;
    };
    StoredStreak readStored() const;
    void fillDayCells();
    void showDueState();
    // The button the keyboard should start on in the view that shows.
    GameObject* mainButton() const;
    void focusMainButton();

    timeManagerShared* shared_ = nullptr;
    StoredStreak seen_;
};

}  // namespace cf::game
