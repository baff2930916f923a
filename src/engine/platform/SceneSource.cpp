/*
 * Serves scenes made by registered functions: `prepare` looks up the name and copies its function,
 * and `build` runs that copy.
 */
#include "platform/SceneSource.h"

namespace cf {

namespace {
struct CodePrepared : PreparedScene {
    CodeScenes::Builder build;
};
}  // namespace

void CodeScenes::add(const std::string& name, Builder build) {
    // Adding a name again replaces its function but keeps its position, and so its build index.
    if (!builders_.count(name)) names_.push_back(name);
    builders_[name] = std::move(build);
}

std::unique_ptr<PreparedScene> CodeScenes::prepare(const std::string& name, std::atomic<float>& progress) {
    auto it = builders_.find(name);
    if (it == builders_.end()) throw ContentError("no scene named \"" + name + "\"");
    auto p = std::make_unique<CodePrepared>();
    p->build = it->second;
    progress = 1.f;
    return p;
}

// The cast is unchecked: `scene` must come from this class's `prepare`.
void CodeScenes::build(PreparedScene& scene, Engine& engine) { static_cast<CodePrepared&>(scene).build(engine); }

}  // namespace cf
