#include "platform/sdl/MixerAudioDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "platform/audio/ClipLength.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/sdl/SdlHandles.h"

namespace cf {

namespace {
int mixerVolume(float v) { return int(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME)); }
}  // namespace

std::shared_ptr<AudioDevice> MixerAudioDevice::open(const std::string& contentDir, Log log) {
    if (!log) log = [](const std::string& line) { std::fprintf(stderr, "cubefill: %s\n", line.c_str()); };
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
        std::string why = std::string("no sound device (") + Mix_GetError() + ")";
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return silent(why);
    }
    Mix_AllocateChannels(kChannels);
    return std::shared_ptr<AudioDevice>(new MixerAudioDevice(contentDir, std::move(log)));
}

MixerAudioDevice::MixerAudioDevice(std::string contentDir, Log log)
    : contentDir_(std::move(contentDir)), log_(std::move(log)) {}

MixerAudioDevice::~MixerAudioDevice() {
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

int MixerAudioDevice::play(int clip, bool loop, float volume, bool music) {
    if (clip < 0 || clip >= int(clips_.size())) return -1;
    Clip& c = clips_[size_t(clip)];
    int id = nextVoice_;
    if (music) {
        if (Mix_PlayMusic(c.music, loop ? -1 : 1) != 0) {
            log_("audio clip " + c.path + ": " + Mix_GetError());
            return -1;
        }
        Mix_VolumeMusic(mixerVolume(volume));
        voices_.erase(musicVoice_);
        musicVoice_ = id;
        voices_[id] = {true, -1};
    } else {
        if (!c.chunk) c.chunk = Mix_LoadWAV(c.file.c_str());
        if (!c.chunk) {
            log_("audio clip " + c.path + ": " + Mix_GetError());
            return -1;
        }
        int channel = Mix_PlayChannel(-1, c.chunk, loop ? -1 : 0);
        if (channel < 0 || channel >= kChannels) return -1;  // every channel busy: the effect is dropped
        Mix_Volume(channel, mixerVolume(volume));
        voices_.erase(channelVoice_[size_t(channel)]);
        channelVoice_[size_t(channel)] = id;
        voices_[id] = {false, channel};
    }
    ++nextVoice_;
    return id;
}

void MixerAudioDevice::stop(int voice) {
    auto it = voices_.find(voice);
    if (it == voices_.end()) return;
    if (isPlaying(voice)) {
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
    if (it->second.music) return voice == musicVoice_ && Mix_PlayingMusic();
    int ch = it->second.channel;
    return channelVoice_[size_t(ch)] == voice && Mix_Playing(ch);
}

void MixerAudioDevice::update(double) {
    // Forget the voices that have ended.
    for (auto it = voices_.begin(); it != voices_.end();) {
        if (isPlaying(it->first)) {
            ++it;
            continue;
        }
        if (it->first == musicVoice_) musicVoice_ = -1;
        else if (it->second.channel >= 0 && channelVoice_[size_t(it->second.channel)] == it->first)
            channelVoice_[size_t(it->second.channel)] = -1;
        it = voices_.erase(it);
    }
}

}  // namespace cf
