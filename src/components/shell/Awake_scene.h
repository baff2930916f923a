#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/ui/Graphic.h"

namespace cf::game {

// The loading screen: loads "Starter" in the background as soon as it is
// created and shows how far the load has come.
class Awake_scene : public Component {
    CF_COMPONENT(Awake_scene)
    Ref<Label> percentage;
    std::string testo = "%";

    void fields(Binder& b) override {
        b.field("percentage", percentage);
        b.field("testo", testo);
    }
    void awake() override;
    Sequence load_STARTER();
};

}  // namespace cf::game
