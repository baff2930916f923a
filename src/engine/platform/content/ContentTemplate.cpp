/*
 * Hands the work of copying a template to buildTemplateCopy, and gives callers outside a scene a
 * way to load one template through a ContentLoader of its own.
 */
#include "platform/content/ContentTemplate.h"

#include "platform/content/ContentErrors.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/TreeBuilder.h"

namespace cf {

// Only the address of data is kept, so it must stay in place as long as this template lives;
// library_ is a shared hold.
ContentTemplate::ContentTemplate(std::shared_ptr<const ContentLibrary> library, const TemplateData& data)
    : library_(std::move(library)), data_(&data) {
    name = data.path;
}

GameObject* ContentTemplate::build(Engine& engine, GameObject* parent) const {
    return buildTemplateCopy(engine, library_, *data_, parent, nullptr);
}

TemplateRef loadTemplate(const std::filesystem::path& contentDir, std::shared_ptr<const ComponentRegistry> registry,
                         const std::string& path) {
    if (!isContentPath(path)) contentFail(path, "", "template", "a path inside the content folder", "\"" + path + "\"");
    ContentLoader loader(contentDir, std::move(registry));
    TemplateRef t = loader.templateAt(path);
    if (!t) contentFail(path, "", "template", "an existing template file", "no such file");
    loader.finish();
    return t;
}

}  // namespace cf
