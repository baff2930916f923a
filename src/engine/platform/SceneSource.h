#pragma once
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/EscapedText.h"

namespace cf {

class Engine;

// A scene read and checked, ready to be built on the main thread.
class PreparedScene {
public:
    virtual ~PreparedScene() = default;
};

// Bad content: the launch stops with this one line and exit status 2. Names
// and keys taken from the file may hold line breaks or escape bytes: they are
// written as \xNN, so the line stays one line.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const std::string& line) : std::runtime_error(escapedForTerminal(line)) {}
};

// Where scenes come from: the content files, or code in tests.
class SceneSource {
public:
    virtual ~SceneSource() = default;
    // Scene names in build order (the build index is the position).
    virtual std::vector<std::string> sceneNames() const = 0;
    // Reads and checks a scene; may run on a worker thread and reports its
    // progress (0..1) as it goes. Throws ContentError.
    virtual std::unique_ptr<PreparedScene> prepare(const std::string& name, std::atomic<float>& progress) = 0;
    // Creates the scene's root objects (main thread; the engine wakes them).
    virtual void build(PreparedScene& scene, Engine& engine) = 0;
};

// Scenes made by functions, for tests and tools.
class CodeScenes : public SceneSource {
public:
    using Builder = std::function<void(Engine&)>;
    void add(const std::string& name, Builder build);

    std::vector<std::string> sceneNames() const override { return names_; }
    std::unique_ptr<PreparedScene> prepare(const std::string& name, std::atomic<float>& progress) override;
    void build(PreparedScene& scene, Engine& engine) override;

private:
    std::vector<std::string> names_;
    std::map<std::string, Builder> builders_;
};

}  // namespace cf
