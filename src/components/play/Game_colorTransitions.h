#pragma once
#include <array>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Animator;
}  // namespace cf

namespace cf::game {

// The game scene's background. Every perfect moves it on to the next of its
// eight colour combinations, 1 to 8 and round again; the animation states
// behind "cmb" blend the colours from one combination to the next.
class Game_colorTransitions : public Component {
    CF_COMPONENT(Game_colorTransitions)
    static constexpr int kCombinations = 8;

    std::vector<Ref<Animator>> anim;  // entry 0 takes "cmb"
    // Cycle counters; entry 0 is the combination shown (0 before the first perfect).
    std::array<int, 4> state{};

    void fields(Binder& b) override;

    // Only the first cycle moves, whichever index is handed in: the
    // background has one layer of colours.
    void changeBackground(int index);
};

}  // namespace cf::game
