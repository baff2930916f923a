#pragma once
#include "platform/Component.h"

namespace cf::game {

// The slides' button: on to the tutorial run, through the scene's fade.
// Where the slides are a template placed in a scene, `fadeObject` may be
// left empty: the scene's own fade ("Fade") is used.
class tutorialManager : public Component {
    CF_COMPONENT(tutorialManager)
    ObjectRef fadeObject;

    void fields(Binder& b) override { b.field("fadeObject", fadeObject); }
    void methods(Methods& m) override { m.method("next", &tutorialManager::next); }
    void next();
};

}  // namespace cf::game
