#include "app/Wiring.h"

#include "game/GameComponents.h"
#include "platform/headless/HeadlessBackend.h"

namespace cf {

std::shared_ptr<ComponentRegistry> makeRegistry() {
    auto r = std::make_shared<ComponentRegistry>();
    registerPlatformComponents(*r);
    registerGameComponents(*r);
    return r;
}

std::shared_ptr<SceneSource> openContentScenes(const std::string& contentDir,
                                               std::shared_ptr<const ComponentRegistry>) {
    throw ContentError(contentDir + ": content loading is not in this build yet");
}

std::unique_ptr<Backend> makeBackend(Engine&, const LaunchOptions& options, const std::string&, std::string& error) {
    if (options.headless) return std::make_unique<HeadlessBackend>();
    error = "the window is not in this build yet; use --headless";
    return nullptr;
}

std::unique_ptr<FrameHook> loadScript(const std::string& path) {
    throw ContentError(path + ": scripts are not in this build yet");
}

void provideAudio(Engine&, const LaunchOptions&, const std::string&) {}
void updateAudio(Engine&, double) {}

}  // namespace cf
