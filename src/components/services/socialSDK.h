#pragma once
#include "platform/Component.h"

namespace cf::game {

struct socialSDKShared {
    bool created = false;  // the keep-once flag
};

// Starts the social kit once per launch: an activation report when it is
// already initialised, otherwise its initialisation (and no report then).
class socialSDK : public Component {
    CF_COMPONENT(socialSDK)

    void fields(Binder& b) override;
    void awake() override;
    void start() override;

private:
    socialSDKShared* shared_ = nullptr;
};

}  // namespace cf::game
