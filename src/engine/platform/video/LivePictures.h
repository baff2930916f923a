#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace cf {

// Pictures made while the game runs (video frames), by name: the video
// players put them here on the main thread and the drawing uploads each new
// one before it draws. A raw image shows one by naming it (`liveTexture`).
class LivePictures {
public:
    struct Picture {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;  // width*height pixels of 4 bytes, top row first
        uint64_t serial = 0;        // grows with every new picture under the name
    };

    // Takes `rgba` (moved in) as the name's new picture.
    void set(const std::string& name, int width, int height, std::vector<uint8_t> rgba);
    void remove(const std::string& name);
    const std::map<std::string, Picture>& all() const { return pictures_; }

private:
    std::map<std::string, Picture> pictures_;
    uint64_t serial_ = 0;
};

}  // namespace cf
