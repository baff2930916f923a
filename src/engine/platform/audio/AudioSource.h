#pragma once
#include "platform/Component.h"

namespace cf {

// A clip that an object plays: a song (streamed, one at a time) or an effect.
// It plays through the launch's AudioDevice service and stays silent when
// the launch has none.
class AudioSource : public Component {
    CF_COMPONENT(AudioSource)
    ClipRef clip;
    bool loop = false;
    float volume = 1;
    // Starts each time the object becomes active.
    bool playOnAwake = false;
    // Streamed as a song rather than held as an effect.
    bool music = false;

    void fields(Binder& b) override {
        b.field("clip", clip);
        b.field("loop", loop);
        b.field("volume", volume);
        b.field("playOnAwake", playOnAwake);
        b.field("music", music);
    }
    void methods(Methods& m) override {
        m.method("play", &AudioSource::play);
        m.method("stop", &AudioSource::stop);
    }
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    // From the beginning, also when it is already playing.
    void play();
    void stop();
    bool isPlaying() const;
    // Real seconds until it ends by itself (see AudioDevice::secondsLeft).
    double secondsLeft() const;

private:
    int clipId();
    std::string loadedPath_;
    int clip_ = -1;
    int voice_ = -1;
};

}  // namespace cf
