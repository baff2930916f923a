#pragma once
#include "platform/Engine.h"

namespace cf::game {

// The keep-once rule for objects that live across scenes: the first instance
// of a class in a launch is kept; later ones stay ordinary objects of their
// scene and go with it. `Flags` is the class's own per-launch state holding
// a `created` flag.
template <class Flags>
void keepOnce(Component& self) {
    auto& flags = self.engine().shared<Flags>();
    if (flags.created) return;
    self.engine().dontDestroyOnLoad(&self.gameObject());
    flags.created = true;
}

// Where the boot path goes after "Starter": "Menu", or the scene that the
// command line asked for.
struct BootTarget {
    std::string scene = "Menu";
};

}  // namespace cf::game
