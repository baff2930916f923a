#include "platform/audio/AudioSource.h"

#include "platform/Engine.h"
#include "platform/audio/AudioDevice.h"

namespace cf {

void AudioSource::onEnable() {
    if (playOnAwake) play();
}

// A source that goes inactive or away falls silent with it.
void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

int AudioSource::clipId() {
    auto* device = engine().service<AudioDevice>();
    if (!device || clip.empty()) return -1;
    // The clip may be swapped at run time: load again when its path changed.
    if (clip.path != loadedPath_) {
        loadedPath_ = clip.path;
        clip_ = device->load(clip.path);
    }
    return clip_;
}

void AudioSource::play() {
    auto* device = engine().service<AudioDevice>();
    if (!device) return;
    stop();
    int id = clipId();
    if (id >= 0) voice_ = device->play(id, loop, volume, music);
}

void AudioSource::stop() {
    if (voice_ < 0) return;
    if (auto* device = engine().service<AudioDevice>()) device->stop(voice_);
    voice_ = -1;
}

double AudioSource::secondsLeft() const {
    auto* device = engine().service<AudioDevice>();
    return device && voice_ >= 0 ? device->secondsLeft(voice_) : 0;
}

bool AudioSource::isPlaying() const {
    auto* device = engine().service<AudioDevice>();
    return device && voice_ >= 0 && device->isPlaying(voice_);
}

}  // namespace cf
