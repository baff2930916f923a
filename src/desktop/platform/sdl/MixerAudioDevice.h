#pragma once
#include <SDL.h>
#include <SDL_mixer.h>

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/VirtualAudioDevice.h"

namespace cf {

// Sound through SDL_mixer: songs stream as Mix_Music, one at a time, and
// effects play as Mix_Chunk on mixing channels. Whether a voice still plays
// is asked of the mixer on the main thread, never told from its audio thread.
// A clip that the mixer refuses, and every clip once the sound device has
// gone away, plays silently for its length instead (one log line each), so
// a playlist still moves on when its song would have ended.
class MixerAudioDevice : public AudioDevice {
public:
    // A sound card if there is one, otherwise (no device, or the dummy or
    // disk driver, which would only pace sounds in real time) the silent
    // VirtualAudioDevice, so that clips still end after their length.
    static std::shared_ptr<AudioDevice> open(const std::string& contentDir, Log log = {});
    ~MixerAudioDevice() override;
    MixerAudioDevice(const MixerAudioDevice&) = delete;
    MixerAudioDevice& operator=(const MixerAudioDevice&) = delete;

    int load(const std::string& contentPath) override;
    float length(int clip) const override;
    int play(int clip, bool loop, float volume, bool music) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    double secondsLeft(int voice) const override;
    void update(double unscaledDelta) override;

    static constexpr int kChannels = 16;

private:
    MixerAudioDevice(std::string contentDir, Log log);
    int playSilently(int clip, bool loop, float volume, bool music);
    void refused(int clip, const std::string& why);
    static int watchEvents(void* self, SDL_Event* event);

    struct Clip {
        std::string path;
        std::string file;
        Mix_Music* music = nullptr;  // streamed; opened on load
        Mix_Chunk* chunk = nullptr;  // decoded the first time it plays as an effect
        float length = 0;
    };
    struct Voice {
        bool music;
        bool loop = false;
        int channel;      // -1 for the song and for silent voices
        int silent = -1;  // the voice on silent_ that times it, when it cannot be heard
        int clip = -1;
    };

    std::string contentDir_;
    Log log_;
    std::vector<Clip> clips_;
    std::map<int, Voice> voices_;
    std::vector<int> channelVoice_ = std::vector<int>(kChannels, -1);
    int musicVoice_ = -1;
    int nextVoice_ = 1;
    VirtualAudioDevice silent_;
    std::set<int> refusedClips_;
    // Set by SDL's event watch, which may run on another thread.
    std::atomic<bool> deviceRemoved_{false};
    bool deviceLost_ = false;
};

}  // namespace cf
