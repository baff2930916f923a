/*
 * Forwards to the engine's VideoDevice, looked up on each call, and keeps only the player's id,
 * with -1 for none. prepare() must come first, as it opens the player the other calls need.
 */
#include "platform/video/VideoPlayer.h"

#include "platform/Engine.h"
#include "platform/video/VideoDevice.h"

namespace cf {

void VideoPlayer::prepare() {
    auto* device = engine().service<VideoDevice>();
    if (!device || clip.empty()) return;
    // Repeated calls reuse the open player, so a changed clip is opened only after close().
    if (player_ < 0) player_ = device->open(clip.path);
    if (player_ >= 0) device->prepare(player_);
}

bool VideoPlayer::isPrepared() const {
    auto* device = engine().service<VideoDevice>();
    return device && player_ >= 0 && device->isPrepared(player_);
}

void VideoPlayer::play() {
    auto* device = engine().service<VideoDevice>();
    if (device && player_ >= 0) device->play(player_);
}

bool VideoPlayer::isPlaying() const {
    auto* device = engine().service<VideoDevice>();
    return device && player_ >= 0 && device->isPlaying(player_);
}

std::string VideoPlayer::texture() const {
    auto* device = engine().service<VideoDevice>();
    return device && player_ >= 0 ? device->texture(player_) : std::string();
}

void VideoPlayer::close() {
    // Disabling and destroying both close, so a second call must do nothing.
    if (player_ < 0) return;
    if (auto* device = engine().service<VideoDevice>()) device->close(player_);
    player_ = -1;
}

}  // namespace cf
