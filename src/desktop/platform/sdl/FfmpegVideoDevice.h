#pragma once
#include <map>
#include <memory>
#include <string>

#include "platform/video/LivePictures.h"
#include "platform/video/VideoDevice.h"

namespace cf {

// Decodes each clip with FFmpeg on a worker thread of its own, a few frames
// ahead, and shows every frame in LivePictures when the clip's own clock
// reaches it. A clip that fails to decode stops there: the log says which
// file once, and the picture stays what it was.
class FfmpegVideoDevice : public VideoDevice {
public:
    FfmpegVideoDevice(std::string contentDir, std::shared_ptr<LivePictures> pictures, Log log = {});
    ~FfmpegVideoDevice() override;

    int open(const std::string& contentPath) override;
    void close(int player) override;
    void prepare(int player) override;
    bool isPrepared(int player) const override;
    void play(int player) override;
    bool isPlaying(int player) const override;
    std::string texture(int player) const override;
    void update(double unscaledDelta) override;

    class Decoder;

private:
    struct Player {
        std::string path;
        std::unique_ptr<Decoder> decoder;  // from prepare on
        bool playing = false;
        bool reported = false;  // the failure was logged
        double clock = 0;       // seconds into the clip
    };
    void report(int id, Player& p);

    std::string contentDir_;
    std::shared_ptr<LivePictures> pictures_;
    Log log_;
    std::map<int, Player> players_;
    int next_ = 1;
};

}  // namespace cf
