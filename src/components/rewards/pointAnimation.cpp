/*
 * Drives an animator through its "start" and "end" triggers. Initialize makes or schedules the
 * first play, and with loop set each end schedules the next.
 */
#include "rewards/pointAnimation.h"

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"

namespace cf::game {

namespace {
constexpr float kLoopPause = 0.1f;
}

void pointAnimation::fields(Binder& b) {
    b.field("playOnAwake", playOnAwake);
    b.field("time", time);
    b.field("loop", loop);
    b.field("anim", anim);
}

void pointAnimation::methods(Methods& m) {
    m.method("Initialize", &pointAnimation::Initialize);
    // The delayed starts ask for "play" by name, so it must stay registered under it.
    m.method("play", &pointAnimation::play);
    m.method("end", &pointAnimation::end);
}

void pointAnimation::awake() { Initialize(); }

void pointAnimation::Initialize() {
    if (playOnAwake) play();
    else invoke("play", time);
}

void pointAnimation::play() {
    if (anim) anim->setTrigger("start");
}

void pointAnimation::end() {
    if (anim) anim->setTrigger("end");
    if (loop) invoke("play", kLoopPause);
}

}  // namespace cf::game
