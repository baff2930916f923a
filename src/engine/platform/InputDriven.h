#pragma once
#include "platform/Component.h"

namespace cf {

// The base of a component whose per-frame calls only read that frame's input
// (keys, presses, touches): with none arriving they change nothing, so it
// never keeps the window awake. Input, and any change of the objects that a
// call of its own makes, bring the next frame anyway.
class InputDriven : public Component {
public:
    Wake nextWake() const override { return Wake::never(); }
};

}  // namespace cf
