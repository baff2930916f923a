#include "platform/Platform.h"

#include <cstdio>

#include "platform/Engine.h"
#include "platform/EscapedText.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqliteStore.h"

namespace cf {

void install(Platform& platform, Engine& engine) {
    engine.deterministicLoads = platform.deterministicLoads;
    if (platform.store) engine.setStore(std::move(platform.store));
    if (platform.app) engine.setApp(std::move(platform.app));
    if (platform.clock) engine.setClock(std::move(platform.clock));
    engine.setBackend(platform.backend.get());
    engine.provide<AudioDevice>(platform.audio);
}

void updateAudio(Platform& platform, double unscaledDelta) {
    if (platform.audio) platform.audio->update(unscaledDelta);
}

std::unique_ptr<SettingsStore> openSavedSettings(const PlatformOptions& options) {
    std::filesystem::path dir =
        options.dataDir.empty() ? defaultDataDir(options.gameName) : std::filesystem::path(options.dataDir);
    std::string message;
    auto store = SqliteStore::open(dir, message);
    if (!message.empty()) std::fprintf(stderr, "%s: %s\n", options.gameName.c_str(), escapedForTerminal(message).c_str());
    return store;
}

}  // namespace cf
