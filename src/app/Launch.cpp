#include "app/Launch.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <random>

#include "app/Wiring.h"
#include "platform/services/DesktopApplication.h"
#include "platform/services/LocalClock.h"
#include "platform/services/RecordingApplication.h"
#include "platform/services/SystemLanguage.h"
#include "platform/store/DataDir.h"
#include "platform/store/SqliteStore.h"
#include "shell/BootPath.h"
#include "shell/KeepOnce.h"

namespace cf {

Launch::Launch(LaunchOptions options) : options_(std::move(options)) {}
Launch::~Launch() {
    // The engine's objects go before the backend that draws them.
    engine_.reset();
    backend_.reset();
}

bool Launch::start() {
    engine_ = std::make_unique<Engine>();
    Engine& e = *engine_;
    e.screen() = {options_.width, options_.height};
    e.touchMode = options_.touch;
    e.deterministicLoads = options_.headless;

    contentDir_ = options_.content.empty() ? std::string(CUBEFILL_SOURCE_CONTENT) : options_.content;

    // Settings: a headless run without a data folder keeps them in memory,
    // so tests never touch the player's saved game.
    if (!options_.dataDir.empty() || !options_.headless) {
        std::filesystem::path dir = options_.dataDir.empty() ? defaultDataDir() : std::filesystem::path(options_.dataDir);
        std::string message;
        auto store = SqliteStore::open(dir, message);
        if (!message.empty()) std::fprintf(stderr, "cubefill: %s\n", message.c_str());
        e.setStore(std::move(store));
    }
    // Headless runs take the device language from the same variables, so a
    // scenario can try a first launch in either language.
    if (options_.headless) e.setApp(std::make_unique<RecordingApplication>(languageOfThisProcess()));
    else e.setApp(std::make_unique<DesktopApplication>());
    e.setClock(std::make_unique<SystemClock>());
    e.seed(options_.seed ? *options_.seed : std::random_device{}());

    try {
        if (!options_.script.empty()) script_ = loadScript(options_.script);
        e.setScenes(openContentScenes(contentDir_, makeRegistry()));
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "cubefill: %s\n", ex.what());
        status_ = 2;
        return false;
    }

    std::string error;
    backend_ = makeBackend(e, options_, contentDir_, error);
    if (!backend_) {
        std::fprintf(stderr, "cubefill: %s\n", error.c_str());
        status_ = 1;
        return false;
    }
    e.setBackend(backend_.get());
    e.setFrameHook(script_.get());
    provideAudio(e, options_, contentDir_);

    auto names = e.sceneNames();
    if (names.empty()) {
        std::fprintf(stderr, "cubefill: the scene list is empty\n");
        status_ = 2;
        return false;
    }
    if (!options_.scene.empty() && std::find(names.begin(), names.end(), options_.scene) == names.end()) {
        std::fprintf(stderr, "cubefill: --scene %s: no such scene (the scenes are:", options_.scene.c_str());
        for (auto& n : names) std::fprintf(stderr, " %s", n.c_str());
        std::fprintf(stderr, ")\n");
        status_ = 2;
        return false;
    }
    // --scene NAME still boots through the loading screen and "Starter",
    // which then goes on to NAME instead of the menu.
    e.loadSceneNow(game::openingScene(names, options_.scene, e.shared<game::BootTarget>()));
    if (e.quitRequested()) {
        status_ = e.exitStatus();
        return false;
    }
    return true;
}

int Launch::run() {
    Engine& e = *engine_;
    long frames = 0;
    while (!e.quitRequested()) {
        if (options_.frames > 0 && frames >= options_.frames) break;
        if (e.app().quitRequested()) break;
        double dt = backend_->nextFrameDelta(e);
        updateAudio(e, dt);
        e.frame(dt);
        ++frames;
    }
    status_ = e.exitStatus();
    return status_;
}

}  // namespace cf
