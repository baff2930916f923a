// Where the run controller's pad parts from the tutorial's: the click and
// wrong sounds, the colour mission, the pause, and a finished run taking no
// more input.
#include "audio/SoundManager.h"
#include "platform/GameObject.h"
#include "play/gameManager.h"
#include "progression/achievmentsManager.h"
#include "rewards/timeManager.h"

namespace cf::game {

namespace {
constexpr int kColourMission = 4;
}  // namespace

void gameManager::update() {
    // The calendar opens by itself when a new day begins, over whatever
    // shows; the cubes must not go on falling behind it. (Its opening
    // changes the objects, so the next frame comes even to a sleeping window.)
    if (TimeManager && TimeManager->panel && TimeManager->panel->activeInHierarchy()) pauseIfRunning();
    if (isPause) return;
    // A finished run takes no more input: its result stays as it ended.
    if (isDead) return;
    padInput();
}

bool& gameManager::swipingFlag() { return shared().isSwiping; }

// After game over the cells still take pointer events until the scene goes;
// they must not touch the finished run.
bool gameManager::padOpen() const { return !isDead; }

bool gameManager::coloursOpen() const { return !isDead; }

bool gameManager::padPause() {
    if (!isDead) pause();
    return true;
}

void gameManager::padClicked() {
    if (soundMan) soundMan->PlaySFX(kClickSound, true);
}

void gameManager::colourChosen() {
    if (managerAchievment) managerAchievment->setAchievment(kColourMission, 1);
}

void gameManager::refreshLabels() { updateUI(); }

void gameManager::wrongFilled() {
    // The last life's loss sounds as game over instead.
    if (lives > 0 && soundMan) soundMan->PlaySFX(kWrongSound, true);
    if (lives == 0) lose();
}

}  // namespace cf::game
