#include "rewards/timeManager.h"

#include <algorithm>

#include "language/textTranslator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/services/LocalClock.h"
#include "platform/services/Random.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyboardFocus.h"
#include "play/CountUp.h"
#include "progression/achievmentsManager.h"
#include "rewards/DayStreak.h"
#include "shell/KeepOnce.h"

namespace cf::game {

namespace {

const char* const kDayKey = "day";
const char* const kMonthKey = "month";
const char* const kStreakKey = "day0";
constexpr float kFirstSave = 5.f;   // after each check
constexpr float kNextCheck = 25.f;  // after each save
constexpr float kCountUpDelay = 0.2f;
constexpr float kCountUpStep = 1.f / 60.f;
constexpr int kShownAtOnce = 10;  // rewards up to this many points skip the count-up

void setActive(const ObjectRef& o, bool active) {
    if (o) o->setActive(active);
}

// The labels that follow the language, refreshed each time the calendar
// opens: it lives across scenes, and the language may have changed since.
void refreshTexts(GameObject& root) {
    if (auto* t = root.getComponent<textTranslator>()) t->refreshLanguage();
    for (GameObject* child : root.children()) refreshTexts(*child);
}

}  // namespace

timeManager::timeManager() : today{1, 0.71f, 0.15f, 1}, white{1, 1, 1, 1} {}

void timeManager::fields(Binder& b) {
    b.field("currentDate", currentDate);
    b.field("oldDate", oldDate);
    b.field("Rewards", Rewards);
    b.field("haveToGet", haveToGet);
    b.field("day0", day0);
    b.field("totalEarned", totalEarned);
    b.field("correctedDay0", correctedDay0);
    b.field("managerAchievment", managerAchievment);
    b.field("today", today);
    b.field("white", white);
    b.field("panel", panel);
    b.field("animation", animation);
    b.field("calendar", calendar);
    b.field("points", points);
    b.field("days", days);
    b.field("buttonGet", buttonGet);
    b.field("buttonOk", buttonOk);
    b.field("textComeBack", textComeBack);
    b.field("textRewards", textRewards);
    b.field("buttonExit", buttonExit);
    b.field("dayPoints", dayPoints);
    b.field("dayBonus", dayBonus);
    if (shared_) b.field("created", shared_->created);
}

void timeManager::methods(Methods& m) {
    m.method("getTime", &timeManager::getTime);
    m.method("save", &timeManager::save);
    m.method("showPanel", &timeManager::showPanel);
    m.method("getRewards", &timeManager::getRewards);
    m.method("openAnimation", &timeManager::openAnimation);
    m.method("closeAnimation", &timeManager::closeAnimation);
    m.method("exit", &timeManager::exit);
}

std::string timeManager::validate() const {
    if (days.empty()) return "days: needs at least one day cell, found none";
    if (Rewards.size() < days.size())
        return "Rewards: needs a reward for each of the " + std::to_string(days.size()) + " day cells, found " +
               std::to_string(Rewards.size());
    if (!dayPoints.empty() && dayPoints.size() != days.size())
        return "dayPoints: needs one label for each of the " + std::to_string(days.size()) + " day cells, found " +
               std::to_string(dayPoints.size());
    if (!dayBonus.empty() && dayBonus.size() != days.size())
        return "dayBonus: needs one mark for each of the " + std::to_string(days.size()) + " day cells, found " +
               std::to_string(dayBonus.size());
    return {};
}

void timeManager::awake() {
    shared_ = &engine().shared<timeManagerShared>();
    const bool kept = keepOnce<timeManagerShared>(*this);
    if (GameObject* holder = engine().findWithTag("achievment"))
        managerAchievment = holder->getComponent<achievmentsManager>();
    fillDayCells();
    // Only the kept calendar checks the date. A second one (the boot scene
    // loaded again after the language was chosen) goes with its scene: a
    // streak it raised would open a calendar about to vanish, and the day's
    // reward would be lost with it.
    if (kept) startSequence(setTime());
}

void timeManager::fillDayCells() {
    for (size_t i = 0; i < days.size() && i < Rewards.size(); ++i) {
        if (i < dayPoints.size() && dayPoints[i]) dayPoints[i]->text = std::to_string(Rewards[i].points);
        if (i < dayBonus.size()) setActive(dayBonus[i], Rewards[i].mysteryBox);
    }
}

Sequence timeManager::setTime() {
    for (;;) {
        getTime();
        co_await seconds(kFirstSave);
        save();
        co_await seconds(kNextCheck);
    }
}

timeManager::StoredStreak timeManager::readStored() const {
    const SettingsStore& store = engine().store();
    return {store.getString(kDayKey), store.getString(kMonthKey), store.getInt(kStreakKey)};
}

void timeManager::getTime() {
    // One reading for both, so the day and the month belong to one moment.
    const LocalDateTime now = engine().clock().now();
    currentDate = {now.day, now.month};
    seen_ = readStored();
    day0 = std::max(0, seen_.day0);
    const auto stored = calendarFromStored(seen_.day, seen_.month);
    if (!stored) {
        // A first launch, or a date this game did not write: today becomes
        // the stored date and the streak stays as it was.
        save();
        return;
    }
    oldDate = *stored;
    switch (dayStreakStep(oldDate, currentDate)) {
        case DayStreakStep::Continues:
            haveToGet = true;
            day0 = addClamped(day0, 1);
            showPanel();
            save();
            break;
        case DayStreakStep::Missed:
            day0 = 0;
            haveToGet = false;
            // A calendar left open must not go on offering yesterday's reward.
            if (panel && panel->activeSelf()) showPanel();
            save();
            break;
        case DayStreakStep::Unchanged: break;
    }
}

void timeManager::save() {
    if (!isCalendarDate(currentDate)) {
        const LocalDateTime now = engine().clock().now();
        currentDate = {now.day, now.month};
    }
    // Another copy of the game wrote since this one looked: its date and
    // streak are newer than what this copy holds, and the next check reads
    // them.
    if (readStored() != seen_) return;
    SettingsStore& store = engine().store();
    store.setString(kMonthKey, twoDigits(currentDate.month));
    store.setString(kDayKey, twoDigits(currentDate.day));
    store.setInt(kStreakKey, day0);
    seen_ = readStored();
}

void timeManager::showDueState() {
    if (Button* get = buttonGet ? buttonGet->getComponent<Button>() : nullptr) get->interactable = haveToGet;
    setActive(textComeBack, !haveToGet);
    setActive(textRewards, haveToGet);
}

void timeManager::showPanel() {
    showDueState();
    for (const ObjectRef& cell : days)
        if (Image* img = cell ? cell->getComponent<Image>() : nullptr) img->color = white;
    correctedDay0 = std::clamp(day0, 0, std::max(0, int(days.size()) - 1));
    if (size_t(correctedDay0) < days.size())
        if (Image* img = days[size_t(correctedDay0)] ? days[size_t(correctedDay0)]->getComponent<Image>() : nullptr)
            img->color = today;
    if (!panel) return;
    refreshTexts(*panel);
    if (panel->activeSelf()) {
        focusMainButton();
        return;
    }
    // The panel takes the keyboard when it opens, on the button that fits.
    if (auto* scope = panel->getComponent<FocusScope>()) scope->firstSelected = mainButton();
    panel->setActive(true);
}

GameObject* timeManager::mainButton() const {
    if (animation && animation->activeSelf()) return buttonOk && buttonOk->activeSelf() ? buttonOk.get() : nullptr;
    return haveToGet ? buttonGet.get() : buttonExit.get();
}

void timeManager::focusMainButton() {
    if (panel && panel->activeInHierarchy()) engine().keyboardFocus().focus(mainButton());
}

void timeManager::getRewards() {
    // Only a due reward is paid, whatever calls this.
    if (!haveToGet || Rewards.empty()) return;
    const rewards& r = Rewards[std::min(size_t(std::max(correctedDay0, 0)), Rewards.size() - 1)];
    totalEarned = r.points;
    if (r.mysteryBox) totalEarned = addClamped(totalEarned, returnMysteryBox());
    haveToGet = false;
    showDueState();
    openAnimation(totalEarned);
}

int timeManager::returnMysteryBox() {
    const int draw = engine().random().range(0, 101);
    if (draw < 2) return 20000;
    if (draw <= 10) return 5000;
    return 1500;
}

void timeManager::openAnimation(int _points) {
    setActive(calendar, false);
    setActive(animation, true);
    // OK appears when the count-up ends, for every reward of the launch.
    setActive(buttonOk, false);
    startSequence(setPointText(_points, points, kCountUpDelay));
}

Sequence timeManager::setPointText(int punti, Ref<Label> testo, float delay) {
    if (punti > kShownAtOnce) {
        if (testo) testo->text = "0";
        co_await seconds(delay);
        CountUp climb(punti);
        while (climb.step()) {
            if (testo) testo->text = climb.text();
            co_await seconds(kCountUpStep);
        }
    }
    if (testo) testo->text = std::to_string(punti);
    setActive(buttonOk, true);
    focusMainButton();
    if (managerAchievment) managerAchievment->addPoints(punti);
}

void timeManager::closeAnimation() {
    setActive(animation, false);
    setActive(calendar, true);
    focusMainButton();
}

void timeManager::exit() { setActive(panel, false); }

}  // namespace cf::game
