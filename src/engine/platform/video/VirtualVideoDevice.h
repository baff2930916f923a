#pragma once
#include <map>
#include <string>

#include "platform/video/VideoDevice.h"

namespace cf {

// Decodes nothing: a clip is prepared at once and plays for exactly its
// length (from its headers) on the clock it is given, so headless runs see
// it end and loop when it would. It puts no frames out: the raw image that
// shows the player keeps its own still picture.
class VirtualVideoDevice : public VideoDevice {
public:
    // Clip paths are read under `contentDir`. Without a `log`, lines go to
    // the error stream.
    explicit VirtualVideoDevice(std::string contentDir, Log log = {});

    int open(const std::string& contentPath) override;
    void close(int player) override;
    void prepare(int player) override;
    bool isPrepared(int player) const override;
    void play(int player) override;
    bool isPlaying(int player) const override;
    std::string texture(int player) const override;
    void update(double unscaledDelta) override;

    // Seconds the player has played since it last started; for tests.
    double position(int player) const;

private:
    struct Player {
        std::string path;
        double length = 0;  // 0: the clip cannot play
        bool prepared = false;
        bool playing = false;
        double elapsed = 0;
    };

    std::string contentDir_;
    Log log_;
    std::map<int, Player> players_;
    int next_ = 1;
};

}  // namespace cf
