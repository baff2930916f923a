#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Label;
}  // namespace cf

namespace cf::game {

// "ON" or "OFF" beside a settings switch, from the value stored under
// `key`: on when it equals `onWhen` (when given), off when it equals
// `offWhen` (when given), so a missing value counts as the switch's own
// default. Followed every frame, so it changes with the press.
class settingState : public Component {
    CF_COMPONENT(settingState)
    Ref<Label> label;
    std::string key;
    std::string onWhen;
    std::string offWhen;

    void fields(Binder& b) override;
    void update() override;
    // Still while the label shows the stored switch.
    Wake nextWake() const override;
    bool isOn() const;

private:
    const char* shownText() const;
};

}  // namespace cf::game
