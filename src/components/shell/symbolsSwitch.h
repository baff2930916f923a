#pragma once
#include "platform/Component.h"

namespace cf::game {

// The menu's switch for the colour symbols (a shape on each colour), beside
// the menu's own handlers on its object; like them, it waits out a
// section's animation.
class symbolsSwitch : public Component {
    CF_COMPONENT(symbolsSwitch)
    void methods(Methods& m) override { m.method("bt_symbols", &symbolsSwitch::bt_symbols); }
    void bt_symbols();
};

}  // namespace cf::game
