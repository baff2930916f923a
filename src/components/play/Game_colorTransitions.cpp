/*
 * Steps the background's combination counter, going from 8 back to 1, and passes the new value to
 * the first animator if there is one.
 */
#include "play/Game_colorTransitions.h"

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"

namespace cf::game {

void Game_colorTransitions::fields(Binder& b) {
    b.field("anim", anim);
    b.field("state", state);
}

void Game_colorTransitions::changeBackground(int index) {
    (void)index;
    state[0] = state[0] == kCombinations ? 1 : state[0] + 1;
    if (!anim.empty() && anim[0]) anim[0]->setInteger("cmb", state[0]);
}

}  // namespace cf::game
