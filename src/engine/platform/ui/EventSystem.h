#pragma once
#include <cstdint>
#include <vector>

#include "platform/Engine.h"
#include "platform/Math.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"

namespace cf {

// Turns this frame's pointer (the mouse, or the first touch in touch mode)
// into pointer events on the objects under it.
class EventSystem {
public:
    void dispatch(Engine& engine);
    // The object with a pointer handler under the pointer, or null.
    GameObject* hovered() const { return hovered_.get(); }

private:
    // The topmost shown graphic under a point, or null (a faded-out one lets
    // the pointer through to what lies under it); the pointer targets must
    // be up to date (layoutChanged() sees to that).
    static GameObject* hit(Engine& engine, Vec2 pixels);
    // The nearest object from `obj` upwards with a pointer handler.
    static GameObject* handlerOf(GameObject* obj);
    // The handler under the pointer, hit-tested anew only when needed.
    GameObject* target(Engine& engine, Vec2 pos);
    // Whether anything that decides what lies under a point changed since
    // the last call.
    bool layoutChanged(Engine& engine);

    // One position of the pointer, pressed or let go there.
    void pointerAt(Engine& engine, Vec2 pixels, bool down, bool up);
    // The pointer is gone (a finger lifted): nothing is hovered or pressed.
    void leave();

    ObjectRef hovered_;
    ObjectRef pressed_;
    bool known_ = false;
    Vec2 lastPosition_;
    ObjectRef lastTarget_;
    uint64_t seenVersion_ = ~0ull;
    Screen seenScreen_;
    std::vector<RectTransform> seenLayout_;
};

}  // namespace cf
