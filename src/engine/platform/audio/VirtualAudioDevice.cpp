/*
 * Simulates playback by bookkeeping alone. A path becomes an index into clips_, play turns that
 * index into a voice id, and update advances each voice until it wraps or is erased, so a voice
 * counts as playing exactly while it is in voices_. Clips are not removed, which keeps the index
 * held by a voice valid.
 */
#include "platform/audio/VirtualAudioDevice.h"

#include <algorithm>
#include <limits>

#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/audio/ClipLength.h"

namespace cf {

VirtualAudioDevice::VirtualAudioDevice(std::string contentDir, Log log)
    : contentDir_(std::move(contentDir)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

int VirtualAudioDevice::load(const std::string& contentPath) {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].path == contentPath) return int(i);
    std::string error;
    auto len = clipFileLength(std::filesystem::path(contentDir_) / contentPath, error);
    if (!len) {
        log_("audio clip " + contentPath + ": " + error);
        return -1;
    }
    clips_.push_back({contentPath, *len});
    return int(clips_.size() - 1);
}

float VirtualAudioDevice::length(int clip) const {
    return clip >= 0 && clip < int(clips_.size()) ? float(clips_[size_t(clip)].length) : 0.f;
}

int VirtualAudioDevice::play(int clip, bool loop, float, bool music) {
    if (clip < 0 || clip >= int(clips_.size())) return -1;
    int id = nextVoice_++;
    // One music voice at a time: the previous one is dropped. Ids count up from 1, so erasing the
    // initial -1 does nothing.
    if (music) {
        voices_.erase(musicVoice_);
        musicVoice_ = id;
    }
    voices_[id] = {clip, loop, music};
    return id;
}

void VirtualAudioDevice::stop(int voice) {
    voices_.erase(voice);
    if (voice == musicVoice_) musicVoice_ = -1;
}

bool VirtualAudioDevice::isPlaying(int voice) const { return voices_.count(voice) > 0; }

double VirtualAudioDevice::secondsLeft(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return 0;
    if (it->second.loop) return std::numeric_limits<double>::infinity();
    return std::max(0.0, clips_[size_t(it->second.clip)].length - it->second.elapsed);
}

double VirtualAudioDevice::position(int voice) const {
    auto it = voices_.find(voice);
    return it == voices_.end() ? 0 : it->second.elapsed;
}

void VirtualAudioDevice::update(double dt) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        double len = clips_[size_t(v.clip)].length;
        v.elapsed += dt;
        if (v.loop) {
            // A 10 second loop at 9.75 that gains 0.5 goes on from 0.25. Zero length is skipped
            // because fmod by zero gives NaN.
            if (len > 0) v.elapsed = std::fmod(v.elapsed, len);
            ++it;
        } else if (v.elapsed >= len - 1e-9) {
            // The tolerance absorbs rounding: ten steps of 0.1 sum to just under 1 and still end a
            // 1 second clip.
            if (it->first == musicVoice_) musicVoice_ = -1;
            it = voices_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace cf
