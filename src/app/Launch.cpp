#include "app/Launch.h"

#include <algorithm>
#include <cstdio>
#include <random>

#include "app/ContentDir.h"
#include "app/GameName.h"
#include "app/Wiring.h"
#include "platform/EscapedText.h"
#include "services/ServiceSettings.h"
#include "shell/BootPath.h"
#include "shell/KeepOnce.h"

namespace cf {

Launch::Launch(LaunchOptions options) : options_(std::move(options)) {}
Launch::~Launch() {
    // The engine's objects go before the backend that draws them.
    engine_.reset();
}

bool Launch::start() {
    engine_ = std::make_unique<Engine>();
    Engine& e = *engine_;
    // The UI keeps its shape in any window: the screen is the largest one of
    // that shape inside the window asked for, centred there.
    e.screen() = screenInWindow(options_.width, options_.height);
    e.touchMode = options_.touch;
    e.gameName = kGameName;
    if (options_.adsSwitchUrl) e.shared<game::ServiceSettings>().adsSwitchUrl = *options_.adsSwitchUrl;

    e.seed(options_.seed ? *options_.seed : std::random_device{}());
    if (!options_.content.empty()) {
        contentDir_ = options_.content;
    } else {
        // Found from where the program lies, so an installed tree runs
        // wherever it is put.
        std::string looked;
        auto found = contentBeside(runningProgram(), looked);
        if (!found) {
            std::fprintf(stderr, "%s: cannot find the game's content (looked in %s); name it with --content DIR\n",
                         kGameName, looked.c_str());
            status_ = 2;
            return false;
        }
        contentDir_ = found->string();
    }
    ServiceScreens screens;
    try {
        if (!options_.script.empty()) script_ = loadScript(options_.script);
        auto registry = makeRegistry();
        e.setScenes(openContentScenes(contentDir_, registry));
        screens = loadServiceScreens(contentDir_, registry);
    } catch (const std::exception& ex) {
        std::fprintf(stderr, "%s: %s\n", kGameName, escapedForTerminal(ex.what()).c_str());
        status_ = 2;
        return false;
    }

    std::string error;
    auto platform = makePlatform(e, options_, contentDir_, screens, error);
    if (!platform) {
        std::fprintf(stderr, "%s: %s\n", kGameName, escapedForTerminal(error).c_str());
        status_ = 1;
        return false;
    }
    platform_ = std::move(*platform);
    install(platform_, e);
    e.setFrameHook(script_.get());

    auto names = e.sceneNames();
    if (names.empty()) {
        std::fprintf(stderr, "%s: the scene list is empty\n", kGameName);
        status_ = 2;
        return false;
    }
    if (!options_.scene.empty() && std::find(names.begin(), names.end(), options_.scene) == names.end()) {
        std::fprintf(stderr, "%s: --scene %s: no such scene (the scenes are:", kGameName,
                     escapedForTerminal(options_.scene).c_str());
        for (auto& n : names) std::fprintf(stderr, " %s", escapedForTerminal(n).c_str());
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
        const FrameDelta dt = platform_.backend->nextFrameDelta(e);
        e.passIdleTime(dt.idle);
        updateAudio(platform_, dt.idle + dt.frame);
        e.frame(dt.frame);
        ++frames;
    }
    status_ = e.exitStatus();
    return status_;
}

}  // namespace cf
