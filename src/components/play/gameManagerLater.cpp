// The run controller's operations that belong to other concerns. Each one
// does nothing yet, or the least the run needs; its concern's own file
// replaces it.
#include "play/gameManager.h"

namespace cf::game {

// Perfect feedback: mission 3, the background and the arrows.
void gameManager::completedPerfect() {}

// Perfect feedback: the floating "+points" label.
void gameManager::pointsAdder(int) {}

// Mystery boxes: draws and grants the bonus.
void gameManager::mysteryBoxStart() {}

// Notification cards: posts a small card in the run.
void gameManager::notify(SpriteRef, std::string, std::string) {}

// Notification cards: turns the run's cards into the results stack.
void gameManager::setAdvancedNotify() {}

}  // namespace cf::game
