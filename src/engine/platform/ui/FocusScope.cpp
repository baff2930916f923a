/*
 * Enters a scope into the keyboard focus's list when enabled, marked as newly opened, and removes
 * it when disabled.
 */
#include "platform/ui/FocusScope.h"

#include "platform/Engine.h"
#include "platform/ui/KeyboardFocus.h"

namespace cf {

void FocusScope::onEnable() {
    opened = true;
    engine().keyboardFocus().scopeOpened(this);
}

void FocusScope::onDisable() { engine().keyboardFocus().scopeClosed(this); }

}  // namespace cf
