#pragma once
#include "platform/Component.h"

namespace cf::game {

struct timeManagerShared {
    bool created = false;  // the keep-once flag
};

// The day streak and the reward calendar, for the whole launch. For now it
// holds the streak a run shows; the daily check and the calendar fill in
// the rest.
class timeManager : public Component {
    CF_COMPONENT(timeManager)
    int day0 = 0;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void awake() override;

    void showPanel() {}  // opens the reward calendar

private:
    timeManagerShared* shared_ = nullptr;
};

}  // namespace cf::game
