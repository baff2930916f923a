#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace cf {
class Animator;
class Label;
class ProgressBar;
}  // namespace cf

namespace cf::game {

// The effect panel of a cleared mystery box: the kind's icon and name and,
// for the timed kinds, a countdown bar that ticks down every costantTime
// seconds until the panel is destroyed.
class power_manager : public Component {
    CF_COMPONENT(power_manager)
    Ref<Animator> anim_power;  // "angle" and "end"
    Ref<Label> title;
    ObjectRef image;  // carries the icon's Image
    float valueSlider = 0;
    float currentValue = 0;  // seconds left
    float totalTime = 0;
    Ref<ProgressBar> slide;
    float costantTime = 0.05f;

    void fields(Binder& b) override;
    void methods(Methods& m) override;

    void assignEntries(SpriteRef spr, std::string tx);
    void playAnimation(std::string anim, float time);
    Sequence play(std::string anim, float time);
    void startUpdating(float time);
    void updateTimer();
};

}  // namespace cf::game
