#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Animator;
}  // namespace cf

namespace cf::game {

// Starts an element's animation: at once or after its own delay, and again
// 0.1 s after each end when it loops. The animation calls end() when it has
// played.
class pointAnimation : public Component {
    CF_COMPONENT(pointAnimation)
    bool playOnAwake = false;
    float time = 0;  // seconds before the first start, unless playOnAwake
    bool loop = false;
    Ref<Animator> anim;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void awake() override;

    void Initialize();
    void play();
    void end();
};

}  // namespace cf::game
