#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"

namespace cf {

// A rectangle that reports when it begins to overlap another trigger area.
// Without a size of its own it covers the object's rectangle.
class TriggerArea : public Component {
    CF_COMPONENT(TriggerArea)
    Vec2 size{0, 0};  // layout units; zero: the object's rectangle
    Vec2 offset{0, 0};

    void fields(Binder& b) override {
        b.field("size", size);
        b.field("offset", offset);
    }
    // Axis-aligned bounds in screen pixels.
    void bounds(Vec2& min, Vec2& max) const;
};

}  // namespace cf
