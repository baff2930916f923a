/*
 * Runs the playlist and plays sound effects by index. On awake the manager fetches the state
 * shared through the engine, learns from keepOnce whether it is the kept one, and applies the
 * stored music switch. From then on update starts the next song whenever the current one is
 * silent, and nextWake says when that will be due, so the two must agree on the same conditions.
 * The free functions at the end serve buttons and labels, and accept a missing manager or mark.
 */
#include "audio/SoundManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/store/SettingsStore.h"
#include "shell/KeepOnce.h"

namespace cf::game {

namespace {
constexpr const char* kMusicKey = "music";

template <class T>
bool inList(const std::vector<T>& list, int index) {
    return index >= 0 && index < int(list.size());
}

void setActiveAt(const std::vector<ObjectRef>& objects, int index, bool active) {
    if (!inList(objects, index)) return;
    if (GameObject* obj = objects[size_t(index)].get()) obj->setActive(active);
}
}  // namespace

void SoundManager::fields(Binder& b) {
    b.field("canzoni", canzoni);
    b.field("canzoni_oggetti", canzoni_oggetti);
    b.field("SFX_OBJ", SFX_OBJ);
    b.field("SFX", SFX);
    b.field("song", song);
    b.field("stato", stato);
    b.field("previusSong", previusSong);
    b.field("var_pause", var_pause);
    // shared_ stays null until awake has run, so the flag is bound only from then on.
    if (shared_) b.field("created", shared_->created);
}

void SoundManager::methods(Methods& m) {
    m.method("pause", &SoundManager::pause);
    m.method("checkMusic", &SoundManager::checkMusic);
    m.method("songUpdate", &SoundManager::songUpdate);
}

std::string SoundManager::validate() const {
    // The back-and-forth order turns at both ends: with fewer than two songs
    // or a start outside the list it would run off it.
    if (canzoni.size() < 2) return "canzoni needs two songs at least, found " + std::to_string(canzoni.size());
    if (song < 0 || song >= int(canzoni.size()))
        return "song " + std::to_string(song) + " is outside canzoni (0 to " + std::to_string(canzoni.size() - 1) + ")";
    // An empty list is allowed: setActiveAt ignores an index outside its list, so the songs then
    // simply have no objects to show.
    if (!canzoni_oggetti.empty() && canzoni_oggetti.size() != canzoni.size())
        return "canzoni_oggetti needs one object per song (" + std::to_string(canzoni.size()) + "), found " +
               std::to_string(canzoni_oggetti.size());
    return {};
}

void SoundManager::awake() {
    shared_ = &engine().shared<SoundManagerShared>();
    kept_ = keepOnce<SoundManagerShared>(*this);
    checkMusic();
}

bool SoundManager::runsPlaylist() const { return kept_ && !var_pause && canzoni.size() >= 2; }

const AudioSource* SoundManager::songPlaying() const {
    const AudioSource* s = currentSong();
    return s && s->isPlaying() ? s : nullptr;
}

void SoundManager::update() {
    if (!runsPlaylist() || songPlaying()) return;
    // This must come first: it moves `song` on and leaves the old index in `previusSong`, which
    // the next two lines use to show one object and hide the other.
    songUpdate();
    setActiveAt(canzoni_oggetti, song, true);
    setActiveAt(canzoni_oggetti, previusSong, false);
    if (AudioSource* next = currentSong()) next->play();
}

Wake SoundManager::nextWake() const {
    if (!runsPlaylist()) return Wake::never();
    const AudioSource* playing = songPlaying();
    const double left = playing ? playing->secondsLeft() : 0;
    // At unscaled time 100 with 30 seconds left the wake is at 130. A silent song gives 0 left and
    // wakes at once, so that update can start the next one.
    return left > 0 ? Wake::atUnscaled(engine().time().unscaledTime + left) : Wake::now();
}

AudioSource* SoundManager::currentSong() const { return inList(canzoni, song) ? canzoni[size_t(song)].get() : nullptr; }

void SoundManager::songUpdate() {
    if (var_pause) return;
    previusSong = song;
    // The direction turns before the step. With four songs, song 3 sets `stato` to 1 and moves to
    // 2, and song 0 sets it back to 0 and moves to 1. A single song would step to -1, which is why
    // validate and runsPlaylist ask for two.
    if (song == int(canzoni.size()) - 1) stato = 1;
    else if (song == 0) stato = 0;
    song += stato == 0 ? 1 : -1;
}

void SoundManager::pause() {
    var_pause = !var_pause;
    if (var_pause) {
        if (AudioSource* s = currentSong()) s->stop();
        engine().store().setString(kMusicKey, "no");
    } else {
        engine().store().setString(kMusicKey, "yes");
    }
}

void SoundManager::PlaySFX(int index, bool syncWithMusic) {
    if (syncWithMusic && var_pause) return;
    if (!inList(SFX, index)) return;
    if (AudioSource* effect = SFX[size_t(index)].get()) effect->play();
}

void SoundManager::checkMusic() {
    // pause flips the switch rather than setting it, so this counts on `var_pause` still being
    // false. Any stored value but "no" changes nothing.
    if (engine().store().getString(kMusicKey) == "no") pause();
}

void playClick(Engine& engine) {
    if (GameObject* o = engine.findWithTag("song"))
        if (auto* music = o->getComponent<SoundManager>()) music->PlaySFX(kClickSound, false);
}

void showMarksIfSilent(const SoundManager* music, GameObject* x, GameObject* x2) {
    AudioSource* song = music ? music->currentSong() : nullptr;
    if (song && song->isPlaying()) return;
    if (x) x->setActive(true);
    if (x2) x2->setActive(true);
}

void flipMarks(GameObject* x, GameObject* x2) {
    if (x) x->setActive(!x->activeSelf());
    if (x2) x2->setActive(!x2->activeSelf());
}

std::string currentSongName(const SoundManager* music) {
    AudioSource* song = music ? music->currentSong() : nullptr;
    return song ? song->gameObject().name : std::string();
}

}  // namespace cf::game
