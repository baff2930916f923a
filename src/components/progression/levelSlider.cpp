/*
 * Writes the level and points texts at once, and moves the bar either directly or in a timed
 * climb. For a climb, assignData stores the target and step, startFill waits, and sliderAnimation
 * then reschedules itself until the target is reached.
 */
#include "progression/levelSlider.h"

#include "language/Languages.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"

namespace cf::game {

namespace {
constexpr float kFillDelay = 0.5f;
constexpr float kFillSteps = 50;
}  // namespace

void levelSlider::fields(Binder& b) {
    b.field("slide", slide);
    b.field("level", level);
    b.field("punti", punti);
    b.field("levelString", levelString);
    b.field("time", time);
    b.field("percentage", percentage);
    b.field("partialPercentage", partialPercentage);
    b.field("range", range);
}

// invoke refers to sliderAnimation by this name, so the two strings must stay the same.
void levelSlider::methods(Methods& m) { m.method("sliderAnimation", &levelSlider::sliderAnimation); }

void levelSlider::assignData(float localPercentage, int Nextlevel, int currentPoints, int requestedPoints, int language,
                             bool animation) {
    if (level) level->text = inLanguage(levelString, language) + " " + std::to_string(Nextlevel);
    if (animation) {
        percentage = localPercentage;
        // The step is a share of the target, not of the distance left: a target of 0.5 gives steps
        // of 0.01, about 50 of them from zero, or one second at 0.02 s each.
        range = localPercentage / kFillSteps;
        startSequence(startFill());
    } else if (slide) {
        slide->value = localPercentage;
    }
    if (punti) punti->text = std::to_string(currentPoints) + "/" + std::to_string(requestedPoints);
}

Sequence levelSlider::startFill() {
    co_await seconds(kFillDelay);
    sliderAnimation();
}

void levelSlider::sliderAnimation() {
    // Once past the target, the last call sets it exactly.
    if (partialPercentage < percentage) {
        partialPercentage += range;
        if (slide) slide->value = partialPercentage;
        invoke("sliderAnimation", time);
    } else if (slide) {
        slide->value = percentage;
    }
}

}  // namespace cf::game
