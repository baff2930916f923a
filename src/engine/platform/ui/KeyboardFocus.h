#pragma once
#include <optional>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace cf {

class Button;
class Engine;
class FocusScope;

// The keyboard's way through the UI, for every scene: Tab / Shift+Tab step
// through the buttons of the front-most focus scope in reading order, the
// arrow keys move to the nearest button that way, and Return, keypad Enter
// or Space press the focused button when it would take a click. A focus ring
// shows where the focus is while the keyboard is in use.
class KeyboardFocus {
public:
    // Step 1 of the frame, after the pointer events.
    void step(Engine& engine);

    GameObject* focused() const { return focused_.get(); }
    // The ring shows from a key (or a panel opening on its main button) to
    // the next pointer press.
    bool ringShown() const { return shown_ && focused(); }
    // The focused button's outline on screen while the ring shows.
    std::optional<Quad> ring() const;
    // How strongly the ring shows: its button's own alpha, so a ring on a
    // panel that fades in fades in with it.
    float ringAlpha() const;
    // Moves the focus (the scope's rules still apply on the next step).
    void focus(GameObject* button);

    // The front-most active scope, or null when the scene has none.
    GameObject* frontScope(Engine& engine) const;
    // Scopes tell when they become active and stop being so.
    void scopeOpened(FocusScope* scope);
    void scopeClosed(FocusScope* scope);
    // The buttons of a scope (the whole scene when null) that would take a
    // click now, in reading order: rows from the top, each from the left.
    static std::vector<GameObject*> buttonsOf(Engine& engine, GameObject* scope);

private:
    void enter(GameObject* scope);
    void navigate(Engine& engine, GameObject* scope);
    void submit();

    ObjectRef scope_;
    bool wholeScene_ = false;  // scope_ empty because there was none, not because it went
    ObjectRef focused_;
    ObjectRef sceneRemembered_;  // the focus in the whole scene while a scope covered it
    bool shown_ = false;
    std::vector<FocusScope*> open_;  // the active scopes, as they opened
};

}  // namespace cf
