#pragma once

namespace cf {

// A component that takes pointer events on its object's rectangle. Events go
// to the nearest object, from the graphic hit upwards, that has a handler.
class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void pointerDown() {}
    virtual void pointerUp() {}
    virtual void pointerEnter() {}
    virtual void pointerExit() {}
    virtual void pointerClick() {}
};

}  // namespace cf
