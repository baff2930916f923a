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
    // The object with a pointer handler under the pointer, or null.
    GameObject* hovered() const { return hovered_.get(); }
    // The topmost shown graphic under a point, or null (a faded-out one lets
    // the pointer through to what lies under it).
    static GameObject* hit(Engine& engine, Vec2 pixels);
    // The nearest object from `obj` upwards with a pointer handler.
    static GameObject* handlerOf(GameObject* obj);

private:
    // One position of the pointer, pressed or let go there.
    void pointerAt(Engine& engine, Vec2 pixels, bool down, bool up);
    // The pointer is gone (a finger lifted): nothing is hovered or pressed.
    void leave();

    ObjectRef hovered_;
    ObjectRef pressed_;
};

}  // namespace cf
