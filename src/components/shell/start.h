#pragma once
#include "platform/Component.h"

namespace cf::game {

// The boot scene's last step: on start, goes on to the menu (or to the scene
// the command line asked for) at once. The managers that live across scenes
// sit beside it in the same scene, so they exist before the menu does.
//
// Content names it "start"; the class cannot take that name because it
// overrides start() and C++ keeps a class's own name for its constructors.
class Start : public Component {
    CF_COMPONENT_NAMED(Start, "start")

    void start() override { Load(); }
    void methods(Methods& m) override { m.method("Load", &Start::Load); }
    void Load();
};

}  // namespace cf::game
