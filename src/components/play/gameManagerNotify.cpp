// The run controller's notification cards: one posted in the run (a new
// record), and the run's cards gathered into the results. Neither posts a
// card yet; the cards come with their own component.
#include "play/gameManager.h"

namespace cf::game {

void gameManager::notify(SpriteRef, std::string, std::string) {}

void gameManager::setAdvancedNotify() {}

}  // namespace cf::game
