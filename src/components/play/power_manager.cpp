/*
 * Fills the effect panel, fires its animator's triggers after a delay and runs its countdown.
 * startUpdating sets the time and books the first updateTimer, which then books itself again at
 * every tick.
 */
#include "play/power_manager.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"

namespace cf::game {

void power_manager::fields(Binder& b) {
    b.field("anim_power", anim_power);
    b.field("title", title);
    b.field("image", image);
    b.field("valueSlider", valueSlider);
    b.field("currentValue", currentValue);
    b.field("totalTime", totalTime);
    b.field("slide", slide);
    b.field("costantTime", costantTime);
}

void power_manager::methods(Methods& m) { m.method("updateTimer", &power_manager::updateTimer); }

void power_manager::assignEntries(SpriteRef spr, std::string tx) {
    if (title) title->text = std::move(tx);
    if (Image* icon = image ? image->getComponent<Image>() : nullptr) icon->sprite = std::move(spr);
}

void power_manager::playAnimation(std::string anim, float time) { startSequence(play(std::move(anim), time)); }

// anim_power is tested after the wait, just before it is used, so a missing animator costs only
// the trigger.
Sequence power_manager::play(std::string anim, float time) {
    co_await seconds(time);
    if (anim_power) anim_power->setTrigger(anim);
}

void power_manager::startUpdating(float time) {
    currentValue = totalTime = time;
    invoke("updateTimer", costantTime);
}

void power_manager::updateTimer() {
    // No stop of its own: the tick goes on, below zero for the panel's last
    // moments, until the panel is destroyed.
    const float left = currentValue - costantTime;
    // With a totalTime of 10 and a step of 0.05 the first tick leaves 9.95, a share of 0.995. A
    // total of 0 gives 0 instead of a division by zero.
    valueSlider = totalTime > 0 ? left / totalTime : 0.f;
    currentValue = left;
    if (slide) slide->value = std::clamp(valueSlider, 0.f, 1.f);
    invoke("updateTimer", costantTime);
}

}  // namespace cf::game
