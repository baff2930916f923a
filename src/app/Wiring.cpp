/*
 * Joins the platform, the game and the content folder into the pieces a launch needs. The registry
 * is filled with the platform's and the game's component types first, because the scenes and the
 * service templates are both read against it. The loaded templates then travel through
 * makePlatform into the options of the chosen platform.
 */
#include "app/Wiring.h"

#include "app/GameName.h"
#include "game/GameComponents.h"
#include "platform/content/ContentScenes.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/ScriptRunner.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/sdl/DesktopPlatform.h"

namespace cf {

std::shared_ptr<ComponentRegistry> makeRegistry() {
    auto r = std::make_shared<ComponentRegistry>();
    registerPlatformComponents(*r);
    game::registerGameComponents(*r);
    return r;
}

std::shared_ptr<SceneSource> openContentScenes(const std::string& contentDir,
                                               std::shared_ptr<const ComponentRegistry> registry) {
    auto scenes = ContentScenes::open(contentDir, std::move(registry));
    scenes->checkEveryScene();
    return scenes;
}

ServiceScreens loadServiceScreens(const std::string& contentDir, std::shared_ptr<const ComponentRegistry> registry) {
    ServiceScreens s;
    // The registry is passed on without a move, since the second load needs it as well.
    s.adOverlay = loadTemplate(contentDir, registry, "templates/services/Interstitial.json");
    s.leaderboard = loadTemplate(contentDir, registry, "templates/services/Leaderboard.json");
    return s;
}

std::optional<Platform> makePlatform(Engine& engine, const LaunchOptions& options, const std::string& contentDir,
                                     const ServiceScreens& screens, std::string& error) {
    // These values go by position: swapping two neighbours of the same type, such as the name and
    // the title, would still compile.
    PlatformOptions p{kGameName,     kGameTitle,     contentDir,       options.dataDir,
                      options.width, options.height, options.renderer, options.clock};
    p.adOverlay = screens.adOverlay;
    p.leaderboardScreen = screens.leaderboard;
    p.leaderboardOffline = options.leaderboardOffline;
    // The headless platform is not given `error`, so a message can only come from the desktop one.
    if (options.headless) return makeHeadlessPlatform(engine, p);
    return makeDesktopPlatform(engine, p, error);
}

std::unique_ptr<FrameHook> loadScript(const std::string& path) { return ScriptRunner::load(path); }

}  // namespace cf
