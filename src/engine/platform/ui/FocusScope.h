#pragma once
#include "platform/Component.h"

namespace cf {

// Marks a panel (or a scene's canvas) as a place the keyboard focus lives
// in. While it is the front-most active scope, Tab and the arrows move the
// focus only between its own buttons; when it opens, the focus goes to its
// main button. A confirmation that quits or loses something names its
// cancel button here. With no scope active, the whole scene is one, with no
// main button.
//
// A modal scope (an ad, a prompt, a screen over the game) keeps the keys to
// itself while it is the front-most: the scene's own key readers see no
// press, Escape presses its cancel button, and a main button that shows
// only later takes the focus when it does.
class FocusScope : public Component {
    CF_COMPONENT(FocusScope)
    ObjectRef firstSelected;  // the main button; empty: no focus until a key moves it
    ObjectRef cancelButton;   // Escape presses it (when it would take a click); empty: Escape is the scene's
    bool modal = false;
    void fields(Binder& b) override {
        b.field("firstSelected", firstSelected);
        b.field("cancelButton", cancelButton);
        b.field("modal", modal);
    }
    void onEnable() override;
    void onDisable() override;

    // Kept by the keyboard focus: the scope opened since it last looked, and
    // the button focused when another scope covered this one.
    bool opened = false;
    ObjectRef remembered;
};

}  // namespace cf
