/*
 * Leaves the current scene for the tutorial scene, through a fade manager when one is found and by
 * a direct load otherwise, so the change does not depend on a fade.
 */
#include "tutorial/tutorialManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "shell/fadeManager.h"

namespace cf::game {

namespace {
constexpr const char* kTutorialScene = "Tutorial";
}  // namespace

void tutorialManager::next() {
    GameObject* holder = fadeObject ? fadeObject.get() : engine().findByPath("Fade");
    if (fadeManager* fade = holder ? holder->getComponent<fadeManager>() : nullptr) fade->loadWithFade(kTutorialScene);
    else engine().loadScene(kTutorialScene);
}

}  // namespace cf::game
