#pragma once
#include <array>
#include <string>

#include "platform/Component.h"

namespace cf::game {

// Gives the video player and the raw image on its own object the clip, and
// the still shown until it plays, recorded in the current language: the clip
// is the game itself, texts and all. Both pairs are scene data, English first.
// It sets them on awake, before the player is first asked to prepare.
class clipTranslator : public Component {
    CF_COMPONENT(clipTranslator)
    std::array<VideoRef, 2> clips;
    std::array<TextureRef, 2> stills;

    void fields(Binder& b) override;
    std::string validate() const override;
    void awake() override;
};

}  // namespace cf::game
