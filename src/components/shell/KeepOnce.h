#pragma once
#include "platform/Engine.h"

namespace cf::game {

// The keep-once rule for objects that live across scenes: the first instance
// of a class in a launch is kept; later ones stay ordinary objects of their
// scene and go with it. `Flags` is the class's own per-launch state holding
// a `created` flag. True when this instance is the one kept.
template <class Flags>
bool keepOnce(Component& self) {
    auto& flags = self.engine().shared<Flags>();
    if (flags.created) return false;
    self.engine().dontDestroyOnLoad(&self.gameObject());
    flags.created = true;
    return true;
}

// Where the boot path goes after "Starter": "Menu", or the scene that the
// command line asked for.
struct BootTarget {
    std::string scene = "Menu";
};

}  // namespace cf::game
