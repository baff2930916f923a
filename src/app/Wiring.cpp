#include "app/Wiring.h"

#include "game/GameComponents.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/content/ContentScenes.h"
#include "platform/content/ScriptRunner.h"
#include "platform/headless/HeadlessBackend.h"
#include "platform/sdl/MixerAudioDevice.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/sdl/SoftwareCanvas.h"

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

std::unique_ptr<Backend> makeBackend(Engine& engine, const LaunchOptions& options, const std::string& contentDir,
                                     std::string& error) {
    if (options.headless) {
        auto b = std::make_unique<HeadlessBackend>();
        // Headless screenshots draw with the software renderer, no display.
        b->setScreenshotter([contentDir](Engine& e, const std::string& path, std::string& err) {
            return renderToPng(e, contentDir, path, err);
        });
        return b;
    }
    return SdlBackend::open(engine, contentDir, error);
}

std::unique_ptr<FrameHook> loadScript(const std::string& path) { return ScriptRunner::load(path); }

void provideAudio(Engine& engine, const LaunchOptions& options, const std::string& contentDir) {
    auto log = [&engine](const std::string& line) { engine.log(line); };
    // Headless runs follow clip lengths on the virtual clock.
    std::shared_ptr<AudioDevice> device = options.headless
                                              ? std::make_shared<VirtualAudioDevice>(contentDir, log)
                                              : MixerAudioDevice::open(contentDir, log);
    engine.provide<AudioDevice>(device);
}

void updateAudio(Engine& engine, double unscaledDelta) {
    if (auto* a = engine.service<AudioDevice>()) a->update(unscaledDelta);
}

}  // namespace cf
