#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class AudioSource;
}  // namespace cf

namespace cf::game {

struct SoundManagerShared {
    bool created = false;  // the keep-once flag
};

// The music playlist and the sound effects, for the whole launch. For now it
// holds the songs the run reads; the playlist and the switch come with the
// music itself.
class SoundManager : public Component {
    CF_COMPONENT(SoundManager)
    std::vector<Ref<AudioSource>> canzoni;
    int song = -1;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void awake() override;

    // The song at `song`; null when the index is outside the playlist.
    AudioSource* currentSong() const;

    void pause() {}                    // the music switch: toggles the music and stores it
    void PlaySFX(int index, bool syncWithMusic) {  // an effect, silent while the music is off
        (void)index;
        (void)syncWithMusic;
    }

private:
    SoundManagerShared* shared_ = nullptr;
};

}  // namespace cf::game
