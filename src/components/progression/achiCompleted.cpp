#include "progression/achiCompleted.h"

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/ui/Graphic.h"

namespace cf::game {

namespace {
constexpr float kShownFor = 2.01f;
}

void achiCompleted::fields(Binder& b) {
    b.field("Title", Title);
    b.field("Points", Points);
    b.field("anim", anim);
    b.field("sound", sound);
}

void achiCompleted::methods(Methods& m) {
    m.method("aschIn", &achiCompleted::aschIn);
    m.method("achiOut", &achiCompleted::achiOut);
}

void achiCompleted::assignData(int points, std::string title) {
    if (out_) return;
    if (Title) Title->text = std::move(title);
    if (Points) Points->text = std::to_string(points);
}

void achiCompleted::aschIn() {
    if (out_) return;
    if (sound) sound->play();
    startSequence(leaveLater());
}

Sequence achiCompleted::leaveLater() {
    co_await seconds(kShownFor);
    if (anim) anim->setTrigger("out");
}

void achiCompleted::achiOut() {
    // The engine keeps a component for its object's life (references to it
    // must stay checkable), so leaving means doing nothing from now on.
    out_ = true;
    enabled = false;
    cancelInvoke();
    stopAllSequences();
}

}  // namespace cf::game
