#pragma once
#include <string>

#include "platform/InputDriven.h"
#include "platform/Ref.h"

namespace cf {
class Animator;
}  // namespace cf

namespace cf::game {

class fadeManager;
class gameManager;

// The pause panel's buttons. Resume and restart play the panel's closing
// animation first (in real time, as the run stands still) and act when it
// calls back at its end; exit leaves at once.
class pauseSystem : public InputDriven {
    CF_COMPONENT(pauseSystem)
    Ref<fadeManager> managerScene;
    ObjectRef manager;
    Ref<gameManager> GameManager;
    Ref<Animator> anim;
    // Where the closing animation leads: "" back to the run, or a scene.
    std::string sceneToLoad;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void start() override;
    void onEnable() override { closing_ = false; }
    // "p" or Escape resumes, as the Resume button does, while the panel is
    // open and not yet closing.
    void update() override;

    void resume();
    void restart();
    void exit();
    void AFTER_ANIMATION_EXIT();
    void AFTER_ANIMATION_RESUME_OR_RESTART();

private:
    void loadScene();
    bool closing_ = false;
};

}  // namespace cf::game
