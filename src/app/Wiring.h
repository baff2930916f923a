#pragma once
#include <memory>
#include <string>

#include "app/LaunchOptions.h"
#include "platform/Backend.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"

namespace cf {

// The pieces a launch is made of, each chosen by the options.

// Every component type the game's content can name.
std::shared_ptr<ComponentRegistry> makeRegistry();
// The scenes of a content folder, every one of them read and checked (the
// first frame never comes for a folder with a bad file); throws ContentError.
std::shared_ptr<SceneSource> openContentScenes(const std::string& contentDir,
                                               std::shared_ptr<const ComponentRegistry> registry);
// The window, or the virtual clock; null with a message when it cannot start.
std::unique_ptr<Backend> makeBackend(Engine& engine, const LaunchOptions& options, const std::string& contentDir,
                                     std::string& error);
// The scenario script; throws ContentError naming the line.
std::unique_ptr<FrameHook> loadScript(const std::string& path);
// Audio output for the engine's services (devices, or the virtual clock).
void provideAudio(Engine& engine, const LaunchOptions& options, const std::string& contentDir);
// Advances whatever audio the launch has by one frame.
void updateAudio(Engine& engine, double unscaledDelta);

}  // namespace cf
