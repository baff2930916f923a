#include "app/Wiring.h"

#include "app/GameName.h"
#include "game/GameComponents.h"
#include "platform/content/ContentScenes.h"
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

std::optional<Platform> makePlatform(Engine& engine, const LaunchOptions& options, const std::string& contentDir,
                                     std::string& error) {
    const PlatformOptions p{kGameName,     kGameTitle,     contentDir,       options.dataDir,
                            options.width, options.height, options.renderer, options.clock};
    if (options.headless) return makeHeadlessPlatform(engine, p);
    return makeDesktopPlatform(engine, p, error);
}

std::unique_ptr<FrameHook> loadScript(const std::string& path) { return ScriptRunner::load(path); }

}  // namespace cf
