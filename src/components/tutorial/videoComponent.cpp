#include "tutorial/videoComponent.h"

#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/video/VideoPlayer.h"

namespace cf::game {

namespace {
// A clip not prepared at once gets this long; there is no second look.
constexpr float kPrepareWait = 1.f;
}  // namespace

void videoComponent::fields(Binder& b) {
    b.field("video", video);
    b.field("image", image);
}

void videoComponent::start() { startSequence(play()); }

void videoComponent::update() {
    if (video && !video->isPlaying()) startSequence(play());
}

Sequence videoComponent::play() {
    if (!video) co_return;
    video->prepare();
    if (!video->isPrepared()) co_await seconds(kPrepareWait);
    if (!video) co_return;
    if (image) image->liveTexture = video->texture();
    video->play();
}

}  // namespace cf::game
