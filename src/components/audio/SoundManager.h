#pragma once
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class AudioSource;
class Engine;
class GameObject;
}  // namespace cf

namespace cf::game {

struct SoundManagerShared {
    bool created = false;  // the keep-once flag
};

// The effects by index in `SFX`. Every button and the pad play the click.
inline constexpr int kClickSound = 0;
inline constexpr int kClearSound = 1;
inline constexpr int kPerfectSound = 2;
inline constexpr int kWrongSound = 3;
inline constexpr int kGameOverSound = 4;

// The music and the sound effects, for the whole launch. The playlist runs
// back and forth (0 1 2 3 2 1 0 1 ...), one song at a time, across scene
// changes; the player's music switch is stored under "music".
class SoundManager : public Component {
    CF_COMPONENT(SoundManager)
    std::vector<Ref<AudioSource>> canzoni;
    // One per song: shown while its song plays.
    std::vector<ObjectRef> canzoni_oggetti;
    std::vector<ObjectRef> SFX_OBJ;
    std::vector<Ref<AudioSource>> SFX;
    int song = -1;
    // 0: the playlist moves up; anything else: down.
    int stato = 0;
    int previusSong = 0;
    // The music is switched off.
    bool var_pause = false;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    std::string validate() const override;
    void awake() override;
    void update() override;
    // The next song is due when the one playing ends.
    Wake nextWake() const override;

    // The song at `song`; null when the index is outside the playlist.
    AudioSource* currentSong() const;

    // The music switch: off when on, on when off; stored at once. Switching
    // on plays nothing at once: the next frame starts the next song.
    void pause();
    // Plays an effect from its start; with `syncWithMusic`, only while the
    // music is on. An index outside the effects plays nothing.
    void PlaySFX(int index, bool syncWithMusic);
    // Applies the stored switch.
    void checkMusic();
    // Moves `song` one step along the back-and-forth order.
    void songUpdate();

private:
    // The playlist moves on by itself: this is the kept manager, the music
    // is on and there are songs to move between.
    bool runsPlaylist() const;
    // The current song while it plays; null once it has ended.
    const AudioSource* songPlaying() const;

    SoundManagerShared* shared_ = nullptr;
    // Only the kept manager plays music: one made by a later pass through
    // "Starter" lives a frame and must not cut the song that plays.
    bool kept_ = false;
};

// The click of a menu button, heard whatever the music switch says.
void playClick(Engine& engine);

// The two marks on a music button that say the music is off: shown when
// the current song is silent (never hidden here), and each turned over at
// once when the player presses the button.
void showMarksIfSilent(const SoundManager* music, GameObject* x, GameObject* x2);
void flipMarks(GameObject* x, GameObject* x2);
// The current song's display name: the name of the object that plays it;
// empty when there is none.
std::string currentSongName(const SoundManager* music);

}  // namespace cf::game
