// A perfect is celebrated four ways: the floating "+5", the background's next
// colour combination, the arrows, and one more perfect for mission 3.
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/services/Random.h"
#include "play/Game_colorTransitions.h"
#include "play/gameManager.h"
#include "play/pointsToAdd.h"
#include "progression/achievmentsManager.h"

namespace cf::game {

namespace {
constexpr int kPerfectsMission = 3;
// The background index drawn per perfect, never the same twice in a row.
constexpr int kBackgroundIndices = 4;
}  // namespace

void gameManager::completedPerfect() {
    if (managerAchievment) managerAchievment->setPartialAchi(kPerfectsMission, 1);
    iSfondiPrev = iSfondi;
    nPerfetti += 1;
    do {
        iSfondi = engine().random().range(0, kBackgroundIndices);
    } while (iSfondi == iSfondiPrev);
    if (sfondi) sfondi->changeBackground(iSfondi);
    showPerfectPanel();
}

void gameManager::showPerfectPanel() {
    if (arrows) arrows->setTrigger("play");
}

void gameManager::pointsAdder(int amount) {
    GameObject* copy = engine().instantiate(pointsAdder_prefab, mainCanvas.get());
    if (auto* label = copy ? copy->getComponent<pointsToAdd>() : nullptr) label->setData(amount);
}

void gameManager::disablePerfectPanel() {
    if (panelPerfect) panelPerfect->setActive(false);
}

}  // namespace cf::game
