/*
 * Plays clips as timers: open() reads the length from the file's headers, prepare() sets a flag,
 * play() starts the count and update() adds each frame's time until the length is reached. Calls
 * with an id that is not in the map change nothing.
 */
#include "platform/video/VirtualVideoDevice.h"

#include <cstdio>

#include "platform/video/WebmInfo.h"

namespace cf {

VirtualVideoDevice::VirtualVideoDevice(std::string contentDir, Log log)
    : contentDir_(std::move(contentDir)), log_(std::move(log)) {
    if (!log_) log_ = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
}

int VirtualVideoDevice::open(const std::string& contentPath) {
    Player p;
    p.path = contentPath;
    std::string error;
    if (auto info = webmFileInfo(std::filesystem::path(contentDir_) / contentPath, error)) p.length = info->seconds;
    else log_("video " + contentPath + ": " + error + "; shown without the video");
    // An unreadable clip still gets a player, with length 0: it can be prepared but play() ignores
    // it. Ids count up from 1 and are not reused, so a closed id cannot reach a later player.
    players_[next_] = p;
    return next_++;
}

void VirtualVideoDevice::close(int player) { players_.erase(player); }

void VirtualVideoDevice::prepare(int player) {
    if (auto it = players_.find(player); it != players_.end()) it->second.prepared = true;
}

bool VirtualVideoDevice::isPrepared(int player) const {
    auto it = players_.find(player);
    return it != players_.end() && it->second.prepared;
}

void VirtualVideoDevice::play(int player) {
    auto it = players_.find(player);
    if (it == players_.end()) return;
    Player& p = it->second;
    if (!p.prepared || p.playing || p.length <= 0) return;
    p.playing = true;
    p.elapsed = 0;
}

bool VirtualVideoDevice::isPlaying(int player) const {
    auto it = players_.find(player);
    return it != players_.end() && it->second.playing;
}

std::string VirtualVideoDevice::texture(int player) const { return "video" + std::to_string(player); }

void VirtualVideoDevice::update(double unscaledDelta) {
    for (auto& [id, p] : players_) {
        if (!p.playing) continue;
        p.elapsed += unscaledDelta;
        // A clip ends on the first update that reaches its length: 1 second in steps of 0.4 ends
        // on the third. Clearing the flag lets play() start it from 0 again.
        if (p.elapsed >= p.length) p.playing = false;
    }
}

double VirtualVideoDevice::position(int player) const {
    auto it = players_.find(player);
    return it != players_.end() && it->second.playing ? it->second.elapsed : 0;
}

}  // namespace cf
