#include "play/selectorManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "play/gameManager.h"

namespace cf::game {

namespace {
// The climb is twice as fast as the fall, one step per frame.
constexpr float kClimbFactor = 2.f;
constexpr float kClimbStep = 0.016f;
}  // namespace

void selectorManager::fields(Binder& b) {
    b.field("GameManager", GameManager);
    b.field("target", target);
    b.field("speed", speed);
    b.field("isAnimating", isAnimating);
}

void selectorManager::awake() {
    GameObject* m = engine().findWithTag("manager");
    GameManager = m ? m->getComponent<gameManager>() : nullptr;
    if (GameManager) speed = GameManager->currentSpeed;
}

void selectorManager::fixedUpdate() {
    if (isAnimating) return;
    Vec2 p = gameObject().position();
    p.y -= speed * engine().time().deltaTime;
    gameObject().setPosition(p);
}

void selectorManager::aimTaget(ObjectRef objects) {
    target = objects;
    if (GameManager) speed = GameManager->currentSpeed;
    startSequence(setTarget());
}

Sequence selectorManager::setTarget() {
    isAnimating = true;
    for (;;) {
        // A target destroyed under the climb (game over) ends the climb
        // instead of leaving the selector hanging.
        GameObject* t = target.get();
        Vec2 p = gameObject().position();
        if (!t || p.y >= t->position().y) {
            isAnimating = false;
            co_return;
        }
        p.y += kClimbFactor * speed * engine().time().deltaTime;
        gameObject().setPosition(p);
        co_await seconds(kClimbStep);
    }
}

}  // namespace cf::game
