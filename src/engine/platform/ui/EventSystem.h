#pragma once
#include "platform/Math.h"
#include "platform/Ref.h"

namespace cf {

class Engine;

// Turns this frame's pointer (the mouse, or the first touch in touch mode)
// into pointer events on the objects under it.
class EventSystem {
public:
    void dispatch(Engine& engine);
    // The topmost active graphic under a point, or null.
    static GameObject* hit(Engine& engine, Vec2 pixels);
    // The nearest object from `obj` upwards with a pointer handler.
    static GameObject* handlerOf(GameObject* obj);

private:
    ObjectRef hovered_;
    ObjectRef pressed_;
};

}  // namespace cf
