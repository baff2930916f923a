#include "shell/fadeManager.h"

#include "platform/Engine.h"

namespace cf::game {

void fadeManager::start() {
    if (!fadeIn) return;
    if (Animator* a = anim.get()) a->setTrigger("start");
}

void fadeManager::loadWithFade(std::string level) {
    Level = std::move(level);
    if (fadeOut) {
        if (Animator* a = anim.get()) {
            a->setTrigger("load");
            return;
        }
        // Without its animation nothing would ever call loadLevel, and the
        // player would be stuck in this scene.
        engine().log("fadeManager on " + gameObject().path() + ": no fade animation; loading " + Level + " without it");
    }
    engine().loadScene(Level);
}

void fadeManager::loadLevel() { engine().loadScene(Level); }

}  // namespace cf::game
