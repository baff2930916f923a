/*
 * Shows one ad at a time by instantiating the overlay template and starting its InterstitialAd. A
 * refused show calls back with Failed before show() returns; otherwise the callback passes to the
 * ad, which reports its own end. current_ then tells whether that overlay is still up.
 */
#include "platform/services/InterstitialOverlay.h"

#include "platform/Engine.h"
#include "platform/services/InterstitialAd.h"

namespace cf {

InterstitialOverlay::InterstitialOverlay(Engine& engine, TemplateRef overlay)
    : engine_(engine), overlay_(std::move(overlay)) {}

// Accepted again at any time: every game scene's counter may ask.
void InterstitialOverlay::initialize(const std::string& gameId, bool) { gameId_ = gameId; }

bool InterstitialOverlay::showing() const {
    GameObject* o = current_.get();
    // An overlay already being destroyed no longer blocks the next show.
    return o && !o->isDestroying();
}

void InterstitialOverlay::show(const std::string& placement, Done done) {
    auto fail = [&](const std::string& why) {
        engine_.log("ads: placement \"" + placement + "\" not shown: " + why);
        if (done) done(ShowResult::Failed);
    };
    if (gameId_.empty()) return fail("the ads were not initialised");
    if (!overlay_) return fail("there is no overlay to show it in");
    if (showing()) return fail("another ad is showing");
    GameObject* root = engine_.instantiate(overlay_, nullptr);
    auto* ad = root ? root->getComponent<InterstitialAd>() : nullptr;
    if (!ad) {
        if (root) engine_.destroy(root);
        return fail("the overlay has no InterstitialAd");
    }
    // Above every scene and through a scene change until it ends.
    engine_.dontDestroyOnLoad(root);
    current_ = ObjectRef(root);
    // shown_ moves on only here, so a refused show does not use up a card.
    ad->begin(shown_++, std::move(done));
}

}  // namespace cf
