#pragma once
#include <string>

#include "platform/Component.h"

namespace cf {

// Plays a clip through the launch's VideoDevice; its frames are a live
// picture that a raw image shows (RawImage::liveTexture = texture()). The
// decoding stops when the object goes inactive or away, and starts again on
// the next prepare. Without a device it never prepares.
class VideoPlayer : public Component {
    CF_COMPONENT(VideoPlayer)
    VideoRef clip;

    void fields(Binder& b) override { b.field("clip", clip); }
    void methods(Methods& m) override {
        m.method("prepare", &VideoPlayer::prepare);
        m.method("play", &VideoPlayer::play);
    }
    void onDisable() override { close(); }
    void onDestroy() override { close(); }

    void prepare();
    bool isPrepared() const;
    void play();
    bool isPlaying() const;
    std::string texture() const;

private:
    void close();
    int player_ = -1;
};

}  // namespace cf
