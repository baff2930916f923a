#pragma once
#include "platform/Component.h"

namespace cf::game {

// Marks the panel that phones with notches would inset; the desktop screen
// has no unsafe edges, so it does nothing here.
class SafeArea : public Component {
    CF_COMPONENT(SafeArea)
};

}  // namespace cf::game
