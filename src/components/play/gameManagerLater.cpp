// The run controller's operations that belong to other concerns. Each one
// does nothing yet, or the least the run needs; its concern's own file
// replaces it.
#include "play/gameManager.h"

namespace cf::game {

// Notification cards: posts a small card in the run.
void gameManager::notify(SpriteRef, std::string, std::string) {}

// Notification cards: turns the run's cards into the results stack.
void gameManager::setAdvancedNotify() {}

}  // namespace cf::game
