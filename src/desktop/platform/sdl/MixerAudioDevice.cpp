/*
 * Plays clips through SDL_mixer and hands those it cannot sound to a silent timer, behind one set
 * of voice ids. Loading turns a path into a clip index, playing turns that index into a voice, and
 * the later calls look the voice up to see whether the mixer or the timer holds it. The current
 * song and the owner of each channel are tracked beside the voices, and all three must change
 * together. The regular update advances the timer, notices a lost device and drops ended voices.
 */
#include "platform/sdl/MixerAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>

#include "platform/audio/ClipLength.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/sdl/SdlHandles.h"

namespace cf {

namespace {
// Out-of-range volumes are clamped before scaling to the mixer's whole steps: with a maximum of
// 128, 0.5 gives 64 and 1.7 gives 128.
int mixerVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

std::shared_ptr<AudioDevice> MixerAudioDevice::open(const std::string& contentDir, Log log) {
    if (!log) log = [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); };
    auto silent = [&](const std::string& why) -> std::shared_ptr<AudioDevice> {
        log("audio: " + why + "; playing silently");
        return std::make_shared<VirtualAudioDevice>(contentDir, log);
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(std::string("no sound device (") + SDL_GetError() + ")");
    const char* driver = SDL_GetCurrentAudioDriver();
    std::string name = driver ? driver : "";
    if (name == "dummy" || name == "disk") {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent("the " + name + " sound driver has no speakers");
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        // The message is copied before anything is shut down, since the calls below may replace
        // the mixer's error text.
        std::string why = std::string("no sound device (") + Mix_GetError() + ")";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(why);
    }
    Mix_AllocateChannels(kChannels);
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioDevice>(new MixerAudioDevice(contentDir, std::move(log)));
}

// The silent device is built from the members, not the parameters, which have been moved from by
// then; this relies on both members being declared before it.
MixerAudioDevice::MixerAudioDevice(std::string contentDir, Log log)
    : contentDir_(std::move(contentDir)), log_(std::move(log)), silent_(contentDir_, log_) {
    SDL_AddEventWatch(&MixerAudioDevice::watchEvents, this);
}

// Only raises a flag, as it may run outside the main thread; update() does the actual switch to
// silence.
int MixerAudioDevice::watchEvents(void* self, SDL_Event* event) {
    // The mixer opens one playback device, so any playback removal is ours.
    if (event->type == SDL_AUDIODEVICEREMOVED && !event->adevice.iscapture)
        static_cast<MixerAudioDevice*>(self)->deviceRemoved_ = true;
    return 0;
}

MixerAudioDevice::~MixerAudioDevice() {
    // The watch holds a pointer to this object, so it goes first. Playback then stops before the
    // clips are freed, and they are freed while the mixer is still open.
    SDL_DelEventWatch(&MixerAudioDevice::watchEvents, this);
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& c : clips_) {
        if (c.music) Mix_FreeMusic(c.music);
        if (c.chunk) Mix_FreeChunk(c.chunk);
    }
    Mix_CloseAudio();
    Mix_Quit();
    quitSdlSubsystems(SDL_INIT_AUDIO);
}

// A path already loaded gives its old index again. Clips are never removed, so an index stays
// valid for the device's life. A failed load returns -1 and is not remembered, so asking again
// tries the file again.
int MixerAudioDevice::load(const std::string& contentPath) {
    for (size_t i = 0; i < clips_.size(); ++i)
        if (clips_[i].path == contentPath) return int(i);
    Clip c;
    c.path = contentPath;
    c.file = (std::filesystem::path(contentDir_) / contentPath).string();
    c.music = Mix_LoadMUS(c.file.c_str());
    if (!c.music) {
        log_("audio clip " + contentPath + ": " + Mix_GetError());
        return -1;
    }
    double len = Mix_MusicDuration(c.music);
    // The mixer gives a negative duration when it cannot tell; the length is then read from the
    // file itself, and is 0 if that fails too.
    if (len <= 0) {
        std::string ignored;
        len = clipFileLength(c.file, ignored).value_or(0);
    }
    c.length = float(len);
    clips_.push_back(std::move(c));
    return int(clips_.size() - 1);
}

float MixerAudioDevice::length(int clip) const {
    return clip >= 0 && clip < int(clips_.size()) ? clips_[size_t(clip)].length : 0.f;
}

void MixerAudioDevice::refused(int clip, const std::string& why) {
    // The insert succeeds only the first time, which limits the log to one line per clip; being in
    // the set also sends later plays straight to the silent path.
    if (refusedClips_.insert(clip).second)
        log_("audio clip " + clips_[size_t(clip)].path + ": " + why + "; it plays silently");
}

int MixerAudioDevice::playSilently(int clip, bool loop, float volume, bool music) {
    int timer = silent_.play(silent_.load(clips_[size_t(clip)].path), loop, volume, music);
    // No voice id has been taken yet, so a failure here leaves the voices and the current song as
    // they were.
    if (timer < 0) return -1;
    int id = nextVoice_++;
    if (music) {
        // A song replaces the one before it, heard or not.
        if (!deviceLost_ && musicVoice_ >= 0 && voices_.count(musicVoice_) && voices_[musicVoice_].silent < 0)
            Mix_HaltMusic();
        voices_.erase(musicVoice_);
        musicVoice_ = id;
    }
    voices_[id] = {music, loop, -1, timer, clip};
    return id;
}

int MixerAudioDevice::play(int clip, bool loop, float volume, bool music) {
    if (clip < 0 || clip >= int(clips_.size())) return -1;
    if (deviceLost_ || refusedClips_.count(clip)) return playSilently(clip, loop, volume, music);
    Clip& c = clips_[size_t(clip)];
    // The id is only borrowed here and the counter moves on at the end: playSilently() takes its
    // own id from the same counter, and a dropped effect uses none.
    int id = nextVoice_;
    if (music) {
        // The two mixer calls count differently: for music 1 means play once, while for a channel
        // below 0 means no repeats. In both, -1 loops without end.
        if (Mix_PlayMusic(c.music, loop ? -1 : 1) != 0) {
            refused(clip, Mix_GetError());
            return playSilently(clip, loop, volume, music);
        }
        Mix_VolumeMusic(mixerVolume(volume));
        voices_.erase(musicVoice_);
        musicVoice_ = id;
        voices_[id] = {true, loop, -1, -1, clip};
    } else {
        // The decoded effect stays with the clip, so later plays skip the file.
        if (!c.chunk) c.chunk = Mix_LoadWAV(c.file.c_str());
        if (!c.chunk) {
            refused(clip, Mix_GetError());
            return playSilently(clip, loop, volume, music);
        }
        int channel = Mix_PlayChannel(-1, c.chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return -1;  // every channel busy: the effect is dropped
        Mix_Volume(channel, mixerVolume(volume));
        // The mixer picked a free channel, so the voice noted on it has ended and can be
        // forgotten. With no earlier voice the entry is -1, which matches nothing because ids
        // start at 1.
        voices_.erase(channelVoice_[size_t(channel)]);
        channelVoice_[size_t(channel)] = id;
        voices_[id] = {false, loop, channel, -1, clip};
    }
    ++nextVoice_;
    return id;
}

void MixerAudioDevice::stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (it->second.silent >= 0) silent_.stop(it->second.silent);
    else if (!deviceLost_ && isPlaying(voice)) {
        if (it->second.music) Mix_HaltMusic();
        else Mix_HaltChannel(it->second.channel);
    }
    if (voice == musicVoice_) musicVoice_ = -1;
    else if (it->second.channel >= 0) channelVoice_[size_t(it->second.channel)] = -1;
    voices_.erase(it);
}

bool MixerAudioDevice::isPlaying(int voice) const {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return false;
    if (it->second.silent >= 0)
        return silent_.isPlaying(it->second.silent) && (!it->second.music || voice == musicVoice_);
    if (deviceLost_) return false;
    if (it->second.music) return voice == musicVoice_ && Mix_PlayingMusic();
    int ch = it->second.channel;
    // Channels are reused, so a busy channel counts only while it still belongs to this voice.
    return channelVoice_[size_t(ch)] == voice && Mix_Playing(ch);
}

double MixerAudioDevice::secondsLeft(int voice) const {
    // Also guarantees that the voice exists, which the lookup below needs. A result of 0 does not
    // prove that a voice has ended: a playing effect that does not loop gives 0 as well.
    if (!isPlaying(voice)) return 0;
    const Voice& v = voices_.at(voice);
    if (v.silent >= 0) return silent_.secondsLeft(v.silent);
    if (v.loop) return std::numeric_limits<double>::infinity();
    // Only a song's place is known; for an effect the mixer cannot tell.
    if (!v.music) return 0;
    const Clip& c = clips_[size_t(v.clip)];
    const double at = Mix_GetMusicPosition(c.music);
    if (at < 0) return 0;
    return std::max(0.0, double(c.length) - at);
}

void MixerAudioDevice::update(double unscaledDelta) {
    // The timer advances first, so silent voices that run out in this step are removed by the loop
    // below.
    silent_.update(unscaledDelta);
    if (deviceRemoved_ && !deviceLost_) {
        // What played ends here; from now on clips are timed, not heard.
        deviceLost_ = true;
        log_("audio: the sound device went away; playing silently from here on");
    }
    // Forget the voices that have ended.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (isPlaying(it->first)) {
            ++it;
            continue;
        }
        // The song or channel entry is cleared only if it still names this voice, and before the
        // erase, which makes the iterator invalid.
        if (it->first == musicVoice_) musicVoice_ = -1;
        else if (it->second.channel >= 0 && channelVoice_[size_t(it->second.channel)] == it->first)
            channelVoice_[size_t(it->second.channel)] = -1;
        it = voices_.erase(it);
    }
}

}  // namespace cf
