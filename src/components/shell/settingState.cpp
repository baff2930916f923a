/*
 * Compares a stored setting with the configured values and keeps the label in step; update() and
 * nextWake() both go through shownText(), so they agree on when there is work.
 */
#include "shell/settingState.h"

#include "platform/Engine.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Graphic.h"

namespace cf::game {

void settingState::fields(Binder& b) {
    b.field("label", label);
    b.field("key", key);
    b.field("onWhen", onWhen);
    b.field("offWhen", offWhen);
}

bool settingState::isOn() const {
    const std::string stored = engine().store().getString(key);
    // When both values are given, onWhen alone decides and offWhen is not looked at.
    if (!onWhen.empty()) return stored == onWhen;
    return stored != offWhen;
}

const char* settingState::shownText() const { return isOn() ? "ON" : "OFF"; }

void settingState::update() {
    if (!label) return;
    const char* text = shownText();
    if (label->text != text) label->text = text;
}

// Once update() has written the text the two are equal, and the component asks for no further
// wake.
Wake settingState::nextWake() const { return label && label->text != shownText() ? Wake::now() : Wake::never(); }

}  // namespace cf::game
