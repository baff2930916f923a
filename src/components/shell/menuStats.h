#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Label;
}  // namespace cf

namespace cf::game {

// The best score and the player level on the menu's main view, as the
// player wants to see them before a run: the stored "record" and the
// player level (the missions manager's level index + 1).
class menuStats : public Component {
    CF_COMPONENT(menuStats)
    Ref<Label> record;
    Ref<Label> level;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void start() override { refresh(); }
    void refresh();
};

}  // namespace cf::game
