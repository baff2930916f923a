#pragma once
#include "platform/Component.h"

namespace cf {

// Stacks the active children of its object downward from the first one,
// `spacing` layout units apart: each child keeps its anchors and its x, and
// its y becomes the sum of the heights and spacings above it, measured
// down. Children are expected to be anchored and pivoted at their top.
//
// It arranges in the animation pass, late in the frame, so a child copied
// in during this frame's updates, input or delayed calls is in its place
// before the frame is drawn.
class VerticalLayout : public Component {
    CF_COMPONENT(VerticalLayout)
    float spacing = 0;

    void fields(Binder& b) override { b.field("spacing", spacing); }
    void onEnable() override { arrange(); }
    void animatorStep() override { arrange(); }
    // Still while every child is in its place.
    Wake nextWake() const override;
    void arrange();

private:
    // Calls `place(child, y)` for each stacked child with its y.
    template <class Place>
    void stack(Place place) const;
};

}  // namespace cf
