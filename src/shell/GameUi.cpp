/*
 * Passes a scene index to the engine unchanged, without checking its range.
 */
#include "shell/GameUi.h"

#include "platform/Engine.h"

namespace cf {

void GameUi::LoadScene(int index) { engine().loadScene(index); }

}  // namespace cf
