#pragma once
#include <string>

#include "platform/Binder.h"
#include "platform/services/AdsService.h"

namespace cf {

class Engine;

// The ads of this game's own making: a full-window overlay above every
// scene, built from a content template that carries an InterstitialAd
// (the game's own cards, a countdown, a close button). It sends nothing
// anywhere and stops nothing of the game; on the virtual clock it runs as
// in the window. One overlay at a time: a show asked while one is up fails.
class InterstitialOverlay final : public AdsService {
public:
    InterstitialOverlay(Engine& engine, TemplateRef overlay);

    void initialize(const std::string& gameId, bool testMode) override;
    void show(const std::string& placement, Done done) override;

    const std::string& gameId() const { return gameId_; }
    bool showing() const;

private:
    Engine& engine_;
    TemplateRef overlay_;
    std::string gameId_;
    int shown_ = 0;  // picks the card: each show the next one
    ObjectRef current_;
};

}  // namespace cf
