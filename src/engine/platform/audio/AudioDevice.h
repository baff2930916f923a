#pragma once
#include <functional>
#include <string>

namespace cf {

// Where sounds are played: the sound card, or a silent stand-in that only
// follows each clip's length. Clips and voices are small ids, never pointers,
// so a source can hold on to them across frames safely.
class AudioDevice {
public:
    using Log = std::function<void(const std::string& line)>;

    virtual ~AudioDevice() = default;
    // A clip by its path under the content folder; the same path gives the
    // same id. -1 (with a log line) when the file cannot be used.
    virtual int load(const std::string& contentPath) = 0;
    // Seconds of sound in a clip; 0 for an unknown id.
    virtual float length(int clip) const = 0;
    // Starts a clip from its beginning and returns the voice playing it (-1
    // when nothing plays). A song streams and replaces the song before it;
    // effects mix on top of each other.
    virtual int play(int clip, bool loop, float volume, bool music) = 0;
    virtual void stop(int voice) = 0;
    // False once the voice's clip has ended, was stopped or was replaced.
    virtual bool isPlaying(int voice) const = 0;
    // Seconds of real time until a playing voice ends by itself (infinity
    // for a loop); 0 when it has ended or the device cannot tell.
    virtual double secondsLeft(int voice) const = 0;
    // Once per frame, on the main thread, with the frame's real length.
    virtual void update(double unscaledDelta) = 0;
};

}  // namespace cf
