/*
 * Runs bound actions by method name and gives a button its clicks and its tint. The button's state
 * is worked out on demand from the hover, hold and flash fields and the keyboard focus.
 * stateColor() turns that state into a target colour, update() moves the graphic's tint towards
 * it, and nextWake() asks for frames until it has arrived.
 */
#include "platform/ui/Button.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyboardFocus.h"

namespace cf {

void runAction(Component& self, const Action& a) {
    GameObject* target = a.target ? a.target.get() : &self.gameObject();
    if (!target) {
        self.engine().log(self.gameObject().path() + ": action " + a.method + " has no target");
        return;
    }
    if (!a.component.empty()) {
        Component* c = target->getComponent(a.component);
        if (!c) {
            self.engine().log(self.gameObject().path() + ": " + target->path() + " has no " + a.component);
            return;
        }
        c->call(a.method, a.arg);
        return;
    }
    // Without a component name, the first component that has the method gets the call and later
    // ones are passed over. Returning straight after the call also means the loop never goes on
    // over a list the method may have changed.
    for (auto& c : target->components())
        if (c->hasMethod(a.method)) {
            c->call(a.method, a.arg);
            return;
        }
    self.engine().log(self.gameObject().path() + ": nothing on " + target->path() + " has " + a.method);
}

void Button::click() {
    auto actions = onClick;  // an action may replace the list
    // An action may destroy this object, so the reference is checked before each one and the
    // remaining actions are dropped.
    ObjectRef alive(&gameObject());
    for (auto& a : actions) {
        if (!alive) return;
        runAction(*this, a);
    }
}

bool Button::takesClick() const {
    // A button that does not show yet (a panel about to fade in) must not
    // take a click meant for what was there a moment ago.
    return enabled && interactable && gameObject().isShown();
}

Button::State Button::state() const {
    if (!interactable) return State::Disabled;
    // A flash counts as pressed without any pointer. A held button whose pointer slides off leaves
    // this state, and comes back to it if the pointer returns before the release.
    if (flash_ > 0 || (held_ && hovered_)) return State::Pressed;
    if (hovered_) return State::Highlighted;
    const KeyboardFocus& focus = engine().keyboardFocus();
    if (focus.ringShown() && focus.focused() == &gameObject()) return State::Selected;
    return State::Normal;
}

// Lasts at least as long as the fade, and 0.1 seconds when the fade is shorter or zero, so the
// press can be seen.
void Button::flashPressed() { flash_ = std::max(colors.fadeDuration, 0.1f); }

Graphic* Button::graphic() const {
    for (auto& c : gameObject().components())
        if (auto* g = dynamic_cast<Graphic*>(c.get())) return g;
    return nullptr;
}

void Button::onDisable() {
    // Forgets the pointer and sets the tint outright instead of fading it, so that a button
    // enabled again does not start out hovered or half pressed.
    hovered_ = held_ = false;
    flash_ = 0;
    if (Graphic* g = graphic()) g->tint = colors.normalColor;
}

Color Button::stateColor() const {
    switch (state()) {
        case State::Normal: break;
        case State::Highlighted: return colors.highlightedColor;
        case State::Pressed: return colors.pressedColor;
        case State::Selected: return colors.selectedColor;
        case State::Disabled: return colors.disabledColor;
    }
    return colors.normalColor;
}

Wake Button::nextWake() const {
    const Graphic* g = graphic();
    if (!g) return Wake::never();
    // A running flash needs frames even when the tint has already arrived, because only update()
    // counts it down.
    return flash_ > 0 || !(g->tint == stateColor()) ? Wake::now() : Wake::never();
}

void Button::update() {
    Graphic* g = graphic();
    if (!g) return;
    const float dt = engine().time().unscaledDeltaTime;
    flash_ = std::max(0.f, flash_ - dt);
    const Color to = stateColor();
    // Each channel moves by the whole range in `fadeDuration`.
    const float step = colors.fadeDuration > 0 ? dt / colors.fadeDuration : 1.f;
    // Stops at the target instead of overshooting. With a fade of 0.1 and a frame of 0.02 the step
    // is 0.2, so a channel goes from 1 to 0.8 and then to 0.7.
    auto towards = [step](float from, float target) {
        return from < target ? std::min(target, from + step) : std::max(target, from - step);
    };
    g->tint = {towards(g->tint.r, to.r), towards(g->tint.g, to.g), towards(g->tint.b, to.b), towards(g->tint.a, to.a)};
}

void PointerEvents::run(const std::vector<Action>& list) {
    // Copied, and guarded by a reference, for the same reasons as in Button::click().
    auto actions = list;
    ObjectRef alive(&gameObject());
    for (auto& a : actions) {
        if (!alive) return;
        runAction(*this, a);
    }
}

}  // namespace cf
