#pragma once
#include <functional>
#include <string>

namespace cf {

// Where clips are decoded: FFmpeg on a worker thread on the desktop, or a
// stand-in that only follows each clip's length on the clock it is given.
// Players are small ids, never pointers, so a component can hold on to one
// across frames safely. Every call is made on the main thread.
class VideoDevice {
public:
    using Log = std::function<void(const std::string& line)>;

    virtual ~VideoDevice() = default;
    // A player for a clip by its path under the content folder; it does
    // nothing until asked to prepare.
    virtual int open(const std::string& contentPath) = 0;
    // Stops the decoding and forgets the player and its picture.
    virtual void close(int player) = 0;
    // Starts reading the clip; nothing when already asked.
    virtual void prepare(int player) = 0;
    // The first frame can be shown (or the clip failed: it then never plays).
    virtual bool isPrepared(int player) const = 0;
    // From the start, once prepared; nothing while it plays. A clip that
    // ended starts again.
    virtual void play(int player) = 0;
    virtual bool isPlaying(int player) const = 0;
    // The name under which the player's frames appear in LivePictures.
    virtual std::string texture(int player) const = 0;
    // Once per frame, with the frame's real length: frames follow the
    // clip's own rate.
    virtual void update(double unscaledDelta) = 0;
};

}  // namespace cf
