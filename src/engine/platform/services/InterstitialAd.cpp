/*
 * Runs one ad from begin() to a single callback. update() adds up real time, reveals the close
 * button and ends the ad at its full length; close() can end it earlier. Both go through end(),
 * where ended_ lets only the first call pass.
 */
#include "platform/services/InterstitialAd.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"

namespace cf {

void InterstitialAd::fields(Binder& b) {
    b.field("cards", cards);
    b.field("countdown", countdown);
    b.field("closeButton", closeButton);
    b.field("closeAfter", closeAfter);
    b.field("length", length);
}

void InterstitialAd::methods(Methods& m) { m.method("close", &InterstitialAd::close); }

std::string InterstitialAd::validate() const {
    if (cards.empty()) return "cards: at least one card is needed";
    // Written with negations so that NaN is refused too.
    if (!(closeAfter >= 0) || !(length >= closeAfter)) return "closeAfter and length: 0 <= closeAfter <= length";
    return {};
}

void InterstitialAd::begin(int card, AdsService::Done done) {
    done_ = std::move(done);
    const int n = int(cards.size());
    // The number wraps round the list: with 3 cards, card 4 shows index 1.
    for (int i = 0; i < n; ++i)
        if (cards[size_t(i)]) cards[size_t(i)]->setActive(i == card % n);
    if (closeButton) closeButton->setActive(closeAfter <= 0);
    showTime();
}

void InterstitialAd::update() {
    if (ended_) return;
    // Real time: the ad runs the same over a paused game.
    elapsed_ += engine().time().unscaledDeltaTime;
    if (elapsed_ >= length) return end(ShowResult::Finished);
    if (closeButton && elapsed_ >= closeAfter && !closeButton->activeSelf()) closeButton->setActive(true);
    showTime();
}

void InterstitialAd::showTime() {
    // Rounded up, so 0.8 seconds left still reads 1.
    if (countdown) countdown->text = std::to_string(int(std::ceil(std::max(0.f, length - elapsed_))));
}

void InterstitialAd::close() {
    // The time is checked here too, not only by hiding the button.
    if (elapsed_ < closeAfter) return;
    end(elapsed_ >= length ? ShowResult::Finished : ShowResult::Skipped);
}

void InterstitialAd::end(ShowResult result) {
    if (ended_) return;
    ended_ = true;
    engine().destroy(&gameObject());
    // Moved to a local, so the callback does not run out of a member of the object being
    // destroyed.
    if (auto done = std::move(done_)) done(result);
}

}  // namespace cf
