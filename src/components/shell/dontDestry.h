#pragma once
#include "platform/Component.h"

namespace cf::game {

// Gives any scene object the life of the cross-scene managers: the first
// one of a launch lives across scene changes, later ones go with their scene.
class dontDestry : public Component {
    CF_COMPONENT(dontDestry)
    // Class-wide: one per launch, never cleared.
    struct Flags {
        bool created = false;
    };
    void awake() override;
};

}  // namespace cf::game
