// The run controller's operations that belong to other concerns. Each one
// does nothing yet, or the least the run needs; its concern's own file
// replaces it.
#include "play/gameManager.h"

namespace cf {

// The pad: destroys the swipe segments and resets the pad cells.
void gameManager::deleteLines() {}

// Game over. For now it only ends the run, so that the spawn loop stops and
// the bottom limit goes inert; the results and bookkeeping come with it.
void gameManager::lose() {
    isPlaying = false;
    isDead = true;
}

// Perfect feedback: mission 3, the background and the arrows.
void gameManager::completedPerfect() {}

// Perfect feedback: the floating "+points" label.
void gameManager::pointsAdder(int) {}

// Mystery boxes: draws and grants the bonus.
void gameManager::mysteryBoxStart() {}

// Notification cards: posts a small card in the run.
void gameManager::notify(SpriteRef, std::string, std::string) {}

}  // namespace cf
