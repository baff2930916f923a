#pragma once
#include <memory>
#include <optional>
#include <string>

#include "app/LaunchOptions.h"
#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/Platform.h"

namespace cf {

// The pieces a launch is made of, each chosen by the options.

// Every component type the game's content can name.
std::shared_ptr<ComponentRegistry> makeRegistry();
// The scenes of a content folder, every one of them read and checked (the
// first frame never comes for a folder with a bad file); throws ContentError.
std::shared_ptr<SceneSource> openContentScenes(const std::string& contentDir,
                                               std::shared_ptr<const ComponentRegistry> registry);
// The outside services' own screens, read and checked from the content
// folder; throws ContentError.
struct ServiceScreens {
    TemplateRef adOverlay;
    TemplateRef leaderboard;
};
ServiceScreens loadServiceScreens(const std::string& contentDir, std::shared_ptr<const ComponentRegistry> registry);
// The desktop bundle (a window and the devices) or the headless one;
// nothing, with a message, when the window cannot open.
std::optional<Platform> makePlatform(Engine& engine, const LaunchOptions& options, const std::string& contentDir,
                                     const ServiceScreens& screens, std::string& error);
// The scenario script; throws ContentError naming the line.
std::unique_ptr<FrameHook> loadScript(const std::string& path);

}  // namespace cf
