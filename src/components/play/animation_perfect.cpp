/*
 * Gives the perfect panel's animation two calls by name: one tints the holder image, the other
 * restores the time scale and has the run controller close the panel.
 */
#include "play/animation_perfect.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "play/gameManager.h"

namespace cf::game {

void animation_perfect::fields(Binder& b) {
    b.field("GameManager", GameManager);
    b.field("holder", holder);
    b.field("colore", colore);
}

void animation_perfect::methods(Methods& m) {
    m.method("setColor", &animation_perfect::setColor);
    m.method("AFTER_ANIMATION", &animation_perfect::AFTER_ANIMATION);
}

void animation_perfect::setColor(int rand) {
    if (!holder) return;
    // With three tints, 0 to 2 are taken, while -1 and 3 are logged and change nothing.
    if (rand < 0 || size_t(rand) >= colore.size()) {
        engine().log("animation_perfect on " + gameObject().path() + ": setColor(" + std::to_string(rand) +
                     ") has no such tint; the panel keeps its colour");
        return;
    }
    holder->color = colore[size_t(rand)];
}

// Without a GameManager there is no pause to respect, so the time scale still returns to 1.
void animation_perfect::AFTER_ANIMATION() {
    // The panel ends at normal speed, but it must never lift a pause that
    // came while it played.
    if (!GameManager || !GameManager->isPause) engine().time().timeScale = 1;
    if (GameManager) GameManager->disablePerfectPanel();
}

}  // namespace cf::game
