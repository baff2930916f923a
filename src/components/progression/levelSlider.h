#pragma once
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace cf {
class Label;
class ProgressBar;
}  // namespace cf

namespace cf::game {

// A level bar: the player level and the points toward the next one, with a
// fill that climbs in steps. The results of a run and the missions board
// each have one, tagged "levelSlider".
class levelSlider : public Component {
    CF_COMPONENT(levelSlider)
    Ref<ProgressBar> slide;
    Ref<Label> level;
    Ref<Label> punti;
    std::array<std::string, 2> levelString;  // the word before the level number
    float time = 0.02f;                      // seconds between two steps of the fill
    float percentage = 0;                    // where the fill heads
    float partialPercentage = 0;             // where the fill is; carries over to the next fill
    float range = 0;                         // one step of the fill

    void fields(Binder& b) override;
    void methods(Methods& m) override;

    void assignData(float localPercentage, int Nextlevel, int currentPoints, int requestedPoints, int language,
                    bool animation);
    void sliderAnimation();

private:
    Sequence startFill();
};

}  // namespace cf::game
