#pragma once
#include "platform/Component.h"

namespace cf::game {

struct CounterShared {
    bool created = false;  // the keep-once flag
};

// Counts runs and points between interstitial ads. For now it only takes
// the run's report; the ad decision comes with the ads service.
class Counter : public Component {
    CF_COMPONENT(Counter)

    void fields(Binder& b) override;
    void awake() override;

    void setPoint(int points, bool haveToshow) {  // one run ended with these points
        (void)points;
        (void)haveToshow;
    }

private:
    CounterShared* shared_ = nullptr;
};

}  // namespace cf::game
