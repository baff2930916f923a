#pragma once
#include "platform/Component.h"
#include "platform/Sequence.h"

namespace cf {
class RawImage;
class VideoPlayer;
}  // namespace cf

namespace cf::game {

// The slides' looping video: it prepares the clip, gives it at most a second,
// then shows the player's picture in `image` and plays; whenever the clip is
// not playing (still preparing, or ended) it starts that again, so the video
// loops by restarting.
class videoComponent : public Component {
    CF_COMPONENT(videoComponent)
    Ref<VideoPlayer> video;
    Ref<RawImage> image;

    void fields(Binder& b) override;
    void start() override;
    void update() override;
    Sequence play();
};

}  // namespace cf::game
