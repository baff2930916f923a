#include "services/Rate_Manager.h"

#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/services/Application.h"
#include "services/ServiceSettings.h"
#include "shell/KeepOnce.h"

namespace cf::game {

void Rate_Manager::fields(Binder& b) {
    b.field("windows", windows);
    b.field("anim", anim);
    b.field("rateLink", rateLink);
    b.field("rateLinkAndroid", rateLinkAndroid);
    b.field("rateLinkIOS", rateLinkIOS);
    if (shared_) {
        b.field("created", shared_->created);
        b.field("hasAlreadyShow", shared_->hasAlreadyShow);
        b.field("window", shared_->window);
        b.field("animStatic", shared_->animStatic);
    }
}

void Rate_Manager::methods(Methods& m) {
    m.method("rate", &Rate_Manager::rate);
    m.method("openLink", &Rate_Manager::openLink);
    m.method("no", &Rate_Manager::no);
    m.method("disactive", &Rate_Manager::disactive);
}

void Rate_Manager::awake() {
    shared_ = &engine().shared<Rate_ManagerShared>();
    // Only the kept manager's window is the prompt: one made by a later
    // load of its scene goes with that scene, and must not leave the
    // class-wide window pointing into it.
    if (keepOnce<Rate_ManagerShared>(*this)) {
        shared_->window = windows;
        shared_->animStatic = anim;
    }
    const auto& settings = engine().shared<ServiceSettings>();
    rateLinkAndroid = settings.rateLinkAndroid;
    rateLinkIOS = settings.rateLinkIOS;
    rateLink = rateLinkAndroid;
}

void Rate_Manager::showRateWindows(Engine& engine) {
    auto& shared = engine.shared<Rate_ManagerShared>();
    if (shared.hasAlreadyShow) return;
    // No window to show (a scene without the manager): still not shown.
    GameObject* window = shared.window.get();
    if (!window) return;
    window->setActive(true);
    shared.hasAlreadyShow = true;
    if (shared.animStatic) shared.animStatic->setTrigger("enter");
}

void Rate_Manager::rate() {
    engine().app().openURL(rateLink);
    no();
}

void Rate_Manager::openLink(std::string link) {
    engine().app().openURL(link);
    no();
}

void Rate_Manager::no() {
    if (anim) anim->setTrigger("exit");
}

void Rate_Manager::disactive() {
    if (GameObject* window = shared_ ? shared_->window.get() : nullptr) window->setActive(false);
}

}  // namespace cf::game
