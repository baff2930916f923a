// The player's points and level: the points kept in the store, the level
// check against the level table, the new-level panel and the level bar.
#include <algorithm>
#include <cstdint>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Graphic.h"
#include "play/gameManager.h"
#include "progression/achievmentsManager.h"
#include "progression/levelNotifics.h"
#include "progression/levelSlider.h"

namespace cf::game {

namespace {
const char* const kPointsKey = "points";
const char* const kLevelKey = "livello";
const char* const kGameScene = "Game";
}  // namespace

void achievmentsManager::checkLevel() {
    if (livello >= int(allLevels.size())) return;  // the top level
    if (livello < 0) livello = 0;
    if (points < allLevels[size_t(livello)].puntiRichiesti) return;
    livello += 1;
    engine().store().setIntIfGreater(kLevelKey, livello);

    // During a run the panel waits for game over, which shows it.
    if (engine().sceneName() == kGameScene) {
        GameObject* run = engine().findWithTag("manager");
        manager = run ? run->getComponent<gameManager>() : nullptr;
        if (manager && manager->isPlaying) {
            manager->haveToShowNotifics = true;
            return;
        }
    }
    showNotifics();
}

void achievmentsManager::showNotifics() {
    if (LevelNotifics) {
        const bool top = livello >= int(allLevels.size());
        LevelNotifics->notifyNewLevel(livello + 1, top ? 0 : allLevels[size_t(std::max(livello, 0))].puntiRichiesti);
    }
    checkLevel();
}

void achievmentsManager::savePoints() {
    SettingsStore& store = engine().store();
    // A bad stored value that reads as 0 stays in the store until the
    // points change.
    if (points == std::max(storedPoints_, 0) && store.hasKey(kPointsKey)) return;
    // Written as an addition to what is stored, so that another copy of the
    // game on the same data folder keeps its additions, and this copy sees them.
    storedPoints_ =
        store.addInt(kPointsKey, int(std::clamp<int64_t>(int64_t(points) - storedPoints_, INT32_MIN, INT32_MAX)));
    points = std::max(storedPoints_, 0);
}

void achievmentsManager::addPoints(int value) {
    points = addClamped(points, value);
    savePoints();
    checkLevel();
}

void achievmentsManager::setPoints(Label& text) const { text.text = std::to_string(points); }

void achievmentsManager::levelStuff(bool Animate) {
    slide = engine().findWithTag("levelSlider");
    levelSlider* bar = slide ? slide->getComponent<levelSlider>() : nullptr;
    if (!bar) return;
    if (livello >= 0 && livello < int(allLevels.size())) {
        const levels& l = allLevels[size_t(livello)];
        // The sum in whole numbers, the share in single precision.
        const int64_t into = int64_t(points) + l.range - l.puntiRichiesti;
        bar->assignData(float(into) / float(l.range), livello + 1, points, l.puntiRichiesti, language, Animate);
    } else {
        bar->assignData(1, livello + 1, points, points, language, Animate);
    }
}

}  // namespace cf::game
