#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace cf::game {

class gameManager;

// The marker beside the target cube. It falls with the field and, whenever
// a new target is named, climbs at twice its falling speed until it is
// level with the target; only its height moves.
class selectorManager : public Component {
    CF_COMPONENT(selectorManager)
    Ref<gameManager> GameManager;
    ObjectRef target;
    float speed = 0;
    bool isAnimating = false;

    void fields(Binder& b) override;
    void awake() override;
    void fixedUpdate() override;
    // Still while it climbs (its sequence moves it) or does not fall.
    Wake nextWake() const override { return isAnimating || speed == 0 ? Wake::never() : Wake::now(); }

    void aimTaget(ObjectRef objects);
    Sequence setTarget();
};

}  // namespace cf::game
