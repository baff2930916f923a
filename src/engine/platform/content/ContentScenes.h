#pragma once
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/ComponentRegistry.h"
#include "platform/SceneSource.h"

namespace cf {

// The scenes of a content folder. scenes.json lists them in build order:
//   {"scenes": [{"name": "Loading", "file": "scenes/Loading.json"}, ...]}
// A scene file is {"objects": [OBJECT, ...]}; see ContentLoader for OBJECT.
// prepare() reads and checks the scene and every file it names, on any
// thread; build() then creates the objects and cannot fail on content.
class ContentScenes : public SceneSource {
public:
    struct Entry {
        std::string name;
        std::string file;  // relative to the content folder
    };

    // Reads scenes.json; throws ContentError.
    static std::shared_ptr<ContentScenes> open(const std::filesystem::path& contentDir,
                                               std::shared_ptr<const ComponentRegistry> registry);
    ContentScenes(std::filesystem::path contentDir, std::shared_ptr<const ComponentRegistry> registry,
                  std::vector<Entry> scenes);

    const std::vector<Entry>& entries() const { return scenes_; }
    const std::filesystem::path& contentDir() const { return dir_; }

    std::vector<std::string> sceneNames() const override;
    std::unique_ptr<PreparedScene> prepare(const std::string& name, std::atomic<float>& progress) override;
    // Reads and checks every scene of the list and every file they name,
    // building nothing, so that a bad file stops the launch before its first
    // frame rather than when play reaches that scene. Throws ContentError.
    void checkEveryScene();
    void build(PreparedScene& scene, Engine& engine) override;

private:
    std::filesystem::path dir_;
    std::shared_ptr<const ComponentRegistry> registry_;
    std::vector<Entry> scenes_;
};

}  // namespace cf
