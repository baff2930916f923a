#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

namespace cf {

// Runs a bound action: `method` on the component of `target` (or of the
// object itself when no target is given).
void runAction(Component& self, const Action& a);

// Clicks run the bound actions while the button is interactable.
class Button : public Component, public PointerHandler {
    CF_COMPONENT(Button)
    bool interactable = true;
    std::vector<Action> onClick;
    void fields(Binder& b) override {
        b.field("interactable", interactable);
        b.field("onClick", onClick);
    }
    void methods(Methods& m) override { m.method("click", &Button::click); }
    void pointerClick() override {
        if (interactable) click();
    }
    void click();
};

// Pointer events bound to actions (the pad cells use down and enter).
class PointerEvents : public Component, public PointerHandler {
    CF_COMPONENT(PointerEvents)
    std::vector<Action> onDown, onUp, onEnter, onExit, onClick;
    void fields(Binder& b) override {
        b.field("onDown", onDown);
        b.field("onUp", onUp);
        b.field("onEnter", onEnter);
        b.field("onExit", onExit);
        b.field("onClick", onClick);
    }
    void pointerDown() override { run(onDown); }
    void pointerUp() override { run(onUp); }
    void pointerEnter() override { run(onEnter); }
    void pointerExit() override { run(onExit); }
    void pointerClick() override { run(onClick); }

private:
    void run(const std::vector<Action>& list);
};

}  // namespace cf
