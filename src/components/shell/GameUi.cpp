/*
 * Hands a button's scene index straight to the engine's loader.
 */
#include "shell/GameUi.h"

#include "platform/Engine.h"

namespace cf::game {

void GameUi::LoadScene(int index) { engine().loadScene(index); }

}  // namespace cf::game
