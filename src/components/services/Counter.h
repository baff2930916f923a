#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/services/AdsService.h"

namespace cf {
struct HttpResult;
}  // namespace cf

namespace cf::game {

class levelNotifics;

struct CounterShared {
    bool created = false;  // the keep-once flag
};

// Counts runs and points between interstitial ads. After each run it
// decides whether an ad is due and, when none is, may offer the rate
// prompt. The remote ads switch, asked once per launch, can forbid the ads.
class Counter : public Component {
    CF_COMPONENT(Counter)

    bool show = true;             // ads are allowed
    Ref<levelNotifics> notifics;  // the new-level panel; found on the boot path when the scene names none
    int puntiTotali = 0;
    int numeroPartite = 0;

    void fields(Binder& b) override;
    void awake() override;
    void start() override;

    // One run ended with these points (before the level multiplies them);
    // `haveToshow`: the player's level rose in it.
    void setPoint(int points, bool haveToshow);
    void showAD();
    void HandleShowResult(ShowResult result);
    Sequence checkAds();

    // With the counters after a run: is an ad due?
    static bool adDue(int puntiTotali, int numeroPartite);
    // The log line of the switch's answer: control bytes escaped, at most
    // 80 characters of it.
    static std::string switchLogLine(const HttpResult& answer);

private:
    bool levelUpShowing();
    CounterShared* shared_ = nullptr;
};

}  // namespace cf::game
