#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/ui/PointerHandler.h"

namespace cf {

class Graphic;

// Runs a bound action: `method` on the component of `target` (or of the
// object itself when no target is given).
void runAction(Component& self, const Action& a);

// The tints a button's graphic takes in each state, faded between in real
// time (so they show in a pause too).
struct ButtonColors {
    Color normalColor{1, 1, 1, 1};
    Color highlightedColor{0.88f, 0.88f, 0.88f, 1};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    Color selectedColor{0.88f, 0.88f, 0.88f, 1};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    float fadeDuration = 0.1f;
    void fields(Binder& b) {
        b.field("normalColor", normalColor);
        b.field("highlightedColor", highlightedColor);
        b.field("pressedColor", pressedColor);
        b.field("selectedColor", selectedColor);
        b.field("disabledColor", disabledColor);
        b.field("fadeDuration", fadeDuration);
    }
};

// Clicks run the bound actions while the button takes clicks. It shows
// whether it is hovered, pressed, has the keyboard focus or is not
// interactable by tinting the graphic on its object.
class Button : public Component, public PointerHandler {
    CF_COMPONENT(Button)
    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool interactable = true;
    std::vector<Action> onClick;
    ButtonColors colors;
    void fields(Binder& b) override {
        b.field("interactable", interactable);
        b.field("onClick", onClick);
        b.field("colors", colors);
    }
    void methods(Methods& m) override { m.method("click", &Button::click); }
    void pointerClick() override {
        if (takesClick()) click();
    }
    void pointerEnter() override { hovered_ = true; }
    void pointerExit() override { hovered_ = false; }
    void pointerDown() override { held_ = true; }
    void pointerUp() override { held_ = false; }
    void onDisable() override;
    void update() override;
    // Still once its tint has reached its state's colour: the state moves
    // only with input or focus, which wake the window.
    Wake nextWake() const override;
    void click();

    // Whether a click would run the actions now: the button is enabled and
    // interactable and the player can see it (GameObject::isShown: active,
    // not going, not faded out). The pointer, scripted clicks and keyboard
    // submit all ask this.
    bool takesClick() const;
    State state() const;
    // Shows the pressed state for a moment, as a key press has no release
    // to wait for.
    void flashPressed();

private:
    Graphic* graphic() const;
    Color stateColor() const;
    bool hovered_ = false, held_ = false;
    float flash_ = 0;  // seconds of the pressed state left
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
