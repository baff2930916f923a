/*
 * Closes the pause by one of three ways out: back to the run, a fresh game, or the menu. Resume
 * and restart fire the same animator trigger and differ only in sceneToLoad, which
 * AFTER_ANIMATION_RESUME_OR_RESTART reads to choose between loading a scene and unpausing the run.
 * Exit fires no trigger and loads at once. The time scale goes back to 1 before a scene loads or
 * the run resumes.
 */
#include "play/pauseSystem.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "play/gameManager.h"
#include "shell/fadeManager.h"

namespace cf::game {

namespace {
const char* const kClose = "Restart";
}

void pauseSystem::fields(Binder& b) {
    b.field("managerScene", managerScene);
    b.field("manager", manager);
    b.field("GameManager", GameManager);
    b.field("anim", anim);
    b.field("sceneToLoad", sceneToLoad);
}

void pauseSystem::methods(Methods& m) {
    m.method("resume", &pauseSystem::resume);
    m.method("restart", &pauseSystem::restart);
    m.method("exit", &pauseSystem::exit);
    m.method("AFTER_ANIMATION_EXIT", &pauseSystem::AFTER_ANIMATION_EXIT);
    m.method("AFTER_ANIMATION_RESUME_OR_RESTART", &pauseSystem::AFTER_ANIMATION_RESUME_OR_RESTART);
}

void pauseSystem::start() { GameManager = manager ? manager->getComponent<gameManager>() : nullptr; }

void pauseSystem::update() {
    // closing_ keeps another key press from firing the trigger again once a way out is chosen.
    if (closing_ || !GameManager || !GameManager->isPause) return;
    const Input& in = engine().input();
    if (in.getKeyDown("p") || in.getKeyDown("escape")) resume();
}

void pauseSystem::resume() {
    closing_ = true;
    if (anim) anim->setTrigger(kClose);
    sceneToLoad = "";
}

void pauseSystem::restart() {
    closing_ = true;
    if (anim) anim->setTrigger(kClose);
    sceneToLoad = "Game";
}

void pauseSystem::exit() {
    closing_ = true;
    sceneToLoad = "Menu";
    // This path waits for no animation handler, so the time scale that pause() set to 0 is
    // restored here.
    engine().time().timeScale = 1;
    loadScene();
}

void pauseSystem::AFTER_ANIMATION_RESUME_OR_RESTART() {
    engine().time().timeScale = 1;
    if (!sceneToLoad.empty()) {
        loadScene();
        return;
    }
    if (!GameManager) return;
    // isPause has to be cleared first: pauseIfRunning ignores a run that is still paused.
    GameManager->exitPause();
    // Closed while the player was away: the run must not go on unseen.
    const Input& in = engine().input();
    if (!in.windowFocused() || in.windowMinimised()) GameManager->pauseIfRunning();
}

void pauseSystem::AFTER_ANIMATION_EXIT() {
    engine().time().timeScale = 1;
    loadScene();
}

void pauseSystem::loadScene() {
    if (managerScene) managerScene->loadWithFade(sceneToLoad);
    else engine().log("pauseSystem on " + gameObject().path() + ": no managerScene to load " + sceneToLoad);
}

}  // namespace cf::game
