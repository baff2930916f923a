/*
 * Assembles the parts of the desktop platform into one Platform value and hands it to the caller.
 * The window backend is the only part whose failure ends the assembly. Several parts keep a
 * reference to the engine, so the engine must outlive the returned value.
 */
#include "platform/sdl/DesktopPlatform.h"

#include "platform/Engine.h"
#include "platform/sdl/FfmpegVideoDevice.h"
#include "platform/sdl/MixerAudioDevice.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/services/CurlHttpClient.h"
#include "platform/services/DesktopApplication.h"
#include "platform/services/InterstitialOverlay.h"

namespace cf {

std::optional<Platform> makeDesktopPlatform(Engine& engine, const PlatformOptions& options, std::string& error) {
    Platform p;
    p.store = openSavedSettings(options);
    p.app = std::make_unique<DesktopApplication>();
    p.clock = makeLocalClock(engine, options);
    p.ads = std::make_shared<InterstitialOverlay>(engine, options.adOverlay);
    p.http = std::make_shared<CurlHttpClient>(/*deterministic=*/false);
    p.leaderboard = makeLocalLeaderboard(engine, options, dataFolder(options));
    useLocalEventLog(p, options, [&engine](const std::string& line) { engine.log(line); });
    p.backend = SdlBackend::open(engine, options.contentDir, options.title, error, options.windowWidth,
                                 options.windowHeight, options.renderer);
    // Returning here destroys the parts already built, since p owns them or shares them.
    if (!p.backend) return std::nullopt;
    // The sound server lists the game by this name.
    SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, options.gameName.c_str());
    // Opened after the hint is set, because SDL reads it when audio starts.
    p.audio = MixerAudioDevice::open(options.contentDir, [&engine](const std::string& line) { engine.log(line); });
    // The video device writes its frames into this same object, which is how they reach whoever
    // draws from p.pictures.
    p.pictures = std::make_shared<LivePictures>();
    p.video = std::make_shared<FfmpegVideoDevice>(options.contentDir, p.pictures,
                                                  [&engine](const std::string& line) { engine.log(line); });
    return p;
}

}  // namespace cf
