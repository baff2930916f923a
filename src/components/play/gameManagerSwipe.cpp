// The swipe segments the run controller draws across the pad: one follows
// the pointer from the cell it started at, and entering the next cell pins
// it there and starts the next one.
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "play/gameManager.h"
#include "play/lineManager.h"

namespace cf::game {

void gameManager::swipeLineLogic(int indice) {
    if (shared().isSwiping) {
        if (lineManager* trailing = prevLineManager.get()) {
            trailing->setPos2(lines[size_t(indice)]);
            trailing->optimizeUpdate();
        }
        shared().isSwiping = false;
    }
    createSwipeLine(indice);
}

void gameManager::createSwipeLine(int intero) {
    shared().isSwiping = true;
    GameObject* copy = swipe_prefab ? engine().instantiate(swipe_prefab, lineCanvas.get()) : nullptr;
    lineManager* made = copy ? copy->getComponent<lineManager>() : nullptr;
    previousLine = copy;
    prevLineManager = made;
    if (!made) {
        engine().log("gameManager on " + gameObject().path() + ": swipe_prefab makes no lineManager; no swipe line");
        return;
    }
    made->owner = Ref<Component>(this);
    made->useVectors = true;
    made->pos1 = lines[size_t(intero)];
    // Fixed for the segment's life: a later colour change leaves it as it is.
    made->setColor(Color(color[size_t(colorStatment)]));
    // On the desktop every segment follows the mouse, one started by a key
    // too: a release removes it and a fresh press starts a new one.
    if (isPc) made->setToMouse();
    else made->setToTouch();
}

void gameManager::swipeReleased() { shared().isSwiping = false; }

}  // namespace cf::game
