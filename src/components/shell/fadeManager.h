#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/anim/Animator.h"

namespace cf::game {

// The scene's fade: fades in when the scene starts and, asked for another
// scene, fades out first and loads it once the screen is covered. The
// animation calls loadLevel() at the end of its fade-out. It starts out
// covered: a new scene's first frame is drawn before anything starts, and
// would otherwise flash up before its fade-in.
class fadeManager : public Component {
    CF_COMPONENT(fadeManager)
    bool fadeIn = true;
    bool fadeOut = true;
    Ref<Animator> anim;
    // The scene to load when the fade-out ends; the last request wins.
    std::string Level;

    void fields(Binder& b) override {
        b.field("fadeIn", fadeIn);
        b.field("fadeOut", fadeOut);
        b.field("anim", anim);
        b.field("Level", Level);
    }
    void methods(Methods& m) override {
        m.method("loadWithFade", &fadeManager::loadWithFade);
        m.method("loadLevel", &fadeManager::loadLevel);
    }
    void start() override;
    void loadWithFade(std::string level);
    void loadLevel();
};

}  // namespace cf::game
