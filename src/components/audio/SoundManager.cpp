#include "audio/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "shell/KeepOnce.h"

namespace cf::game {

void SoundManager::fields(Binder& b) {
    b.field("canzoni", canzoni);
    b.field("song", song);
    if (shared_) b.field("created", shared_->created);
}

void SoundManager::methods(Methods& m) { m.method("pause", &SoundManager::pause); }

void SoundManager::awake() {
    shared_ = &engine().shared<SoundManagerShared>();
    keepOnce<SoundManagerShared>(*this);
}

AudioSource* SoundManager::currentSong() const {
    if (song < 0 || song >= int(canzoni.size())) return nullptr;
    return canzoni[size_t(song)].get();
}

}  // namespace cf::game
