#pragma once
#include "platform/Component.h"

namespace cf::game {

struct analytics_managerShared {
    bool created = false;  // the keep-once flag
};

// Starts the analytics service once per launch, on the boot path.
class analytics_manager : public Component {
    CF_COMPONENT(analytics_manager)

    void fields(Binder& b) override;
    void awake() override;
    void start() override;

private:
    analytics_managerShared* shared_ = nullptr;
};

}  // namespace cf::game
