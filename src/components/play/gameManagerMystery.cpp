// Mystery boxes: a cleared box draws one of the kinds, shows its effect
// panel and grants its bonus. No new box spawns until the panel is gone.
#include "language/Languages.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/services/Random.h"
#include "play/gameManager.h"
#include "play/power_manager.h"
#include "progression/achievmentsManager.h"

namespace cf::game {

namespace {
constexpr int kBoxesMission = 5;
enum Kind { kPointsKind = 0, kColoursKind = 1, kLivesKind = 2 };
constexpr int kDoubledPoints = 2;
// A timed kind's panel plays "angle" this long after it comes.
constexpr float kAngleAfter = 0.7f;
// The closing trigger comes this long after the bonus ends, and the panel
// goes this long after the closing began.
constexpr float kEndAfter = 0.3f;
constexpr float kPanelGoesAfter = 0.75f;
}  // namespace

void gameManager::mysteryBoxStart() {
    if (managerAchievment) managerAchievment->setAchievment(kBoxesMission, 1);
    // The content check refuses a scene without kinds; should one come
    // anyway, the box grants nothing and the next one may spawn.
    if (box_cases.empty()) {
        isEffecting = false;
        return;
    }
    GameObject* shown = engine().instantiate(mysteryEffect_prefab, thisCanvas.get());
    power_manager* effect = shown ? shown->getComponent<power_manager>() : nullptr;
    const int index = engine().random().range(0, int(box_cases.size()));
    const mysteryBoxes& kind = box_cases[size_t(index)];
    if (effect) {
        effect->assignEntries(kind.texture, inLanguage(kind.nome, language));
        if (!kind.autoDestroy) {
            effect->playAnimation("angle", kAngleAfter);
            effect->startUpdating(kind.time);
        }
    }
    startSequence(destroyAfterShowing(kind.time, shown, "end"));
    switch (index) {
        case kPointsKind: startSequence(mystery_points(box_cases[kPointsKind].time)); break;
        case kColoursKind: startSequence(mystery_colors(box_cases[kColoursKind].time)); break;
        case kLivesKind: mystery_lives(); break;
        default: break;  // a kind of its own: the panel shows, nothing is granted
    }
}

Sequence gameManager::destroyAfterShowing(float t, ObjectRef man, std::string trigger) {
    co_await seconds(t);
    if (auto* effect = man ? man->getComponent<power_manager>() : nullptr) effect->playAnimation(trigger, kEndAfter);
    co_await seconds(kPanelGoesAfter);
    if (man) engine().destroy(man.get());
    isEffecting = false;
}

Sequence gameManager::mystery_points(float lasting) {
    costant_points = kDoubledPoints;
    co_await seconds(lasting);
    costant_points = 1;
}

Sequence gameManager::mystery_colors(float lasting) {
    forcedPerfect = true;
    co_await seconds(lasting);
    forcedPerfect = false;
}

void gameManager::mystery_lives() {
    lives += 1;
    updateUI();
}

}  // namespace cf::game
