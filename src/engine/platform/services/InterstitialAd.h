#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/services/AdsService.h"

namespace cf {

class Label;

// The overlay of one interstitial: one of its cards, a countdown of the
// ad's length in real time, and a close button that shows after
// `closeAfter` seconds. Closed before the end it is skipped; at the end it
// closes itself, finished. Either way it calls back once and goes.
class InterstitialAd : public Component {
    CF_COMPONENT(InterstitialAd)

    std::vector<ObjectRef> cards;
    Ref<Label> countdown;
    ObjectRef closeButton;
    float closeAfter = 5;
    float length = 15;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    std::string validate() const override;
    void update() override;

    // Shows card `card` (counted round the list) and starts the clock.
    void begin(int card, AdsService::Done done);
    // The close button.
    void close();

    float elapsed() const { return elapsed_; }

private:
    void end(ShowResult result);
    void showTime();

    float elapsed_ = 0;
    bool ended_ = false;
    AdsService::Done done_;
};

}  // namespace cf
