#pragma once
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/Backend.h"
#include "platform/Binder.h"
#include "platform/audio/AudioDevice.h"
#include "platform/services/AdsService.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Application.h"
#include "platform/services/HttpClient.h"
#include "platform/services/LeaderboardService.h"
#include "platform/services/LocalClock.h"
#include "platform/services/SocialSdk.h"
#include "platform/store/SettingsStore.h"
#include "platform/video/LivePictures.h"
#include "platform/video/VideoDevice.h"

namespace cf {

class Engine;

// Everything a backend supplies to a launch, in one place: a new backend
// fills every slot, and a new platform service adds its slot here and to
// each factory. The factories: makeDesktopPlatform (src/desktop, a window
// and the devices) and makeHeadlessPlatform (src/headless, a virtual clock
// and stand-ins). app/ picks one and installs the bundle in the engine.
struct Platform {
    // Frame pacing, input, drawing and screenshots (the engine's frame calls it).
    std::unique_ptr<Backend> backend;
    // Sound output; advanced once a frame by updateAudio().
    std::shared_ptr<AudioDevice> audio;
    // The program around the game: the device language, web addresses.
    std::unique_ptr<Application> app;
    // The saved settings.
    std::unique_ptr<SettingsStore> store;
    // The local date and time (the daily streak); see makeLocalClock.
    std::unique_ptr<LocalClock> clock;
    // Clips decoded into pictures that the drawing shows; advanced once a
    // frame by updateAudio() too.
    std::shared_ptr<VideoDevice> video;
    std::shared_ptr<LivePictures> pictures;
    // Progression events of the runs, and the social kit's start-up.
    std::shared_ptr<AnalyticsService> analytics;
    std::shared_ptr<SocialSdk> social;
    // Interstitial ads.
    std::shared_ptr<AdsService> ads;
    // Downloads of short texts (the ads switch).
    std::shared_ptr<HttpClient> http;
    // The leaderboard: sign-in, score reports and its own screen.
    std::shared_ptr<LeaderboardService> leaderboard;
    // Background loads finish on the next frame, so seeded runs repeat.
    bool deterministicLoads = false;
};

// What a launch tells the backend it opens.
struct PlatformOptions {
    std::string gameName;    // starts error lines; names the data folder and the audio client
    std::string title;       // the window's title
    std::string contentDir;  // images, fonts and sounds
    std::string dataDir;     // the settings' folder; empty: the backend's own choice
    // The window around the engine's screen (which keeps the design's
    // shape inside it); 0: the screen's own size.
    int windowWidth = 0, windowHeight = 0;
    // How a window draws: "gpu" through the graphics driver, "software" with
    // the game's own canvas, "auto" the canvas where the driver itself draws
    // on the CPU.
    std::string renderer = "auto";
    // The local clock starts at this moment and runs on with the game's
    // unscaled time; nothing: the machine's own clock.
    std::optional<LocalDateTime> clockStart = std::nullopt;
    // The content of the services' own screens (empty: they fail to show).
    TemplateRef adOverlay = nullptr;          // the overlay an interstitial shows in
    TemplateRef leaderboardScreen = nullptr;  // the records of this computer
    bool leaderboardOffline = false;          // every sign-in fails
};

// Hands the bundle's services to the engine. The backend stays in the
// bundle, which must outlive the engine's objects.
void install(Platform& platform, Engine& engine);

// The machine's clock, or one started at `options.clockStart` that runs on
// with the engine's unscaled time.
std::unique_ptr<LocalClock> makeLocalClock(const Engine& engine, const PlatformOptions& options);

// Advances the bundle's audio and video by one frame of real time.
void updateAudio(Platform& platform, double unscaledDelta);

// The settings file in `options.dataDir`, else in the player's data folder
// for the game; a file that had to be moved aside is reported on the error
// stream (the game then starts with fresh settings).
std::unique_ptr<SettingsStore> openSavedSettings(const PlatformOptions& options);

// The folder of the saved files: `options.dataDir`, else the player's data
// folder for the game.
std::filesystem::path dataFolder(const PlatformOptions& options);

// Analytics and the social kit's start-up as lines of `analytics.jsonl` in
// the data folder; a write error goes once to `log`.
// The leaderboard of this computer, in `leaderboard.sqlite` of `folder`
// (empty: in memory).
std::shared_ptr<LeaderboardService> makeLocalLeaderboard(Engine& engine, const PlatformOptions& options,
                                                         const std::filesystem::path& folder);

void useLocalEventLog(Platform& platform, const PlatformOptions& options, std::function<void(const std::string&)> log);

}  // namespace cf
