#pragma once
#include "platform/Component.h"

namespace cf::game {

// Button bindings that change scene by build index, with no fade.
class GameUi : public Component {
    CF_COMPONENT(GameUi)
    void methods(Methods& m) override { m.method("LoadScene", &GameUi::LoadScene); }
    void LoadScene(int index);
};

}  // namespace cf::game
