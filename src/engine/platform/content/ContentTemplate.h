#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ComponentRegistry.h"
#include "platform/Engine.h"
#include "platform/content/ContentLibrary.h"

namespace cf {

// A template file, read and checked, that makes copies of its object tree.
// Its `name` is the file's path ("templates/Cube.json"), which the state
// dump shows for template fields.
class ContentTemplate : public ObjectTemplate {
public:
    ContentTemplate(std::shared_ptr<const ContentLibrary> library, const TemplateData& data);
    // A copy under `parent` whose references point within the copy.
    GameObject* build(Engine& engine, GameObject* parent) const override;
    const std::string& path() const { return data_->path; }

private:
    std::shared_ptr<const ContentLibrary> library_;
    const TemplateData* data_;
};

// Reads and checks one template file (and everything it names) outside a
// scene, for tools and tests. Throws ContentError.
TemplateRef loadTemplate(const std::filesystem::path& contentDir, std::shared_ptr<const ComponentRegistry> registry,
                         const std::string& path);

}  // namespace cf
