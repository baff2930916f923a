#pragma once
#include <map>
#include <string>
#include <vector>

#include "platform/audio/AudioDevice.h"

namespace cf {

// Plays nothing, but keeps every voice "playing" for exactly its clip's
// length on the clock it is given, so headless runs and machines without a
// sound card see songs end when they would have ended.
class VirtualAudioDevice : public AudioDevice {
public:
    // Clip paths are read under `contentDir`. Without a `log`, lines go to the
    // error stream.
    explicit VirtualAudioDevice(std::string contentDir, Log log = {});

    int load(const std::string& contentPath) override;
    float length(int clip) const override;
    int play(int clip, bool loop, float volume, bool music) override;
    void stop(int voice) override;
    bool isPlaying(int voice) const override;
    double secondsLeft(int voice) const override;
    void update(double unscaledDelta) override;

    // Seconds the voice has played (for tests and the dump); 0 once ended.
    double position(int voice) const;

private:
    struct Clip {
        std::string path;
        double length = 0;
    };
    struct Voice {
        int clip;
        bool loop;
        bool music;
        double elapsed = 0;
    };

    std::string contentDir_;
    Log log_;
    std::vector<Clip> clips_;
    std::map<int, Voice> voices_;
    int nextVoice_ = 1;
    int musicVoice_ = -1;
};

}  // namespace cf
