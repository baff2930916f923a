/*
 * Connects a launch's bundle of services to the engine and makes the local versions of some of
 * them. `install` moves the store, app and clock into the engine, shares the devices and services,
 * and lends the backend as a plain pointer. The other functions turn the launch options into a
 * clock, a data folder, a leaderboard, an event log and saved settings, with `dataFolder` deciding
 * where the log and the settings go.
 */
#include "platform/Platform.h"

#include <cstdio>

#include "platform/Engine.h"
#include "platform/EscapedText.h"
#include "platform/services/LocalAnalytics.h"
#include "platform/services/LocalLeaderboard.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqliteStore.h"

namespace cf {

void install(Platform& platform, Engine& engine) {
    engine.deterministicLoads = platform.deterministicLoads;
    // Each of these three slots is null after the move, so the bundle can't supply it twice; an
    // empty slot leaves the engine's own setting alone.
    if (platform.store) engine.setStore(std::move(platform.store));
    if (platform.app) engine.setApp(std::move(platform.app));
    if (platform.clock) engine.setClock(std::move(platform.clock));
    engine.setBackend(platform.backend.get());
    engine.provide<AudioDevice>(platform.audio);
    engine.provide<VideoDevice>(platform.video);
    engine.provide<LivePictures>(platform.pictures);
    engine.provide<AnalyticsService>(platform.analytics);
    engine.provide<SocialSdk>(platform.social);
    engine.provide<AdsService>(platform.ads);
    engine.provide<HttpClient>(platform.http);
    engine.provide<LeaderboardService>(platform.leaderboard);
}

std::unique_ptr<LocalClock> makeLocalClock(const Engine& engine, const PlatformOptions& options) {
    if (!options.clockStart) return std::make_unique<SystemClock>();
    // The clock reads the engine's time through a captured reference, so it must not be asked for
    // the time once the engine is gone.
    return std::make_unique<StartedClock>(*options.clockStart, [&engine] { return engine.time().unscaledTime; });
}

void updateAudio(Platform& platform, double unscaledDelta) {
    // Either device may be absent from the bundle; the other still advances.
    if (platform.audio) platform.audio->update(unscaledDelta);
    if (platform.video) platform.video->update(unscaledDelta);
}

std::filesystem::path dataFolder(const PlatformOptions& options) {
    return options.dataDir.empty() ? defaultDataDir(options.gameName) : std::filesystem::path(options.dataDir);
}

std::shared_ptr<LeaderboardService> makeLocalLeaderboard(Engine& engine, const PlatformOptions& options,
                                                         const std::filesystem::path& folder) {
    // An empty folder is passed on as it is, because joining it with the file name would give a
    // relative path and create a file in the working directory.
    return std::make_shared<LocalLeaderboard>(engine, folder.empty() ? folder : folder / LocalLeaderboard::kFileName,
                                              options.leaderboardScreen, LocalLeaderboard::accountName(),
                                              options.leaderboardOffline);
}

void useLocalEventLog(Platform& platform, const PlatformOptions& options, std::function<void(const std::string&)> log) {
    // Analytics and the social kit share one file object, so the lines of both go through the same
    // writer.
    auto file = std::make_shared<EventLogFile>(dataFolder(options) / "analytics.jsonl", std::move(log));
    platform.analytics = std::make_shared<LocalAnalytics>(file);
    platform.social = std::make_shared<LocalSocial>(file);
}

std::unique_ptr<SettingsStore> openSavedSettings(const PlatformOptions& options) {
    std::filesystem::path dir = dataFolder(options);
    std::string message;
    auto store = SqliteStore::open(dir, message);
    // A message does not mean failure to the caller: it is printed, and whatever store was opened
    // is still returned. It is escaped because it may hold control bytes that a terminal would
    // obey.
    if (!message.empty())
        std::fprintf(stderr, "%s: %s\n", options.gameName.c_str(), escapedForTerminal(message).c_str());
    return store;
}

}  // namespace cf
