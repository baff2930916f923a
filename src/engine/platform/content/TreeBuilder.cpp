/*
 * Turns checked content entries into live objects in two passes. The first walks an entry depth
 * first, creates each object with its components and queues every component with its entry; the
 * second reads the queued fields through a lookup that can by then find any object of the file. A
 * placed template met on the way gets a builder and a lookup of its own, so its copy is fully
 * bound before the outer walk goes on.
 */
#include "platform/content/TreeBuilder.h"

#include "platform/Engine.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/FieldReader.h"
#include "platform/content/ObjectLookups.h"

namespace cf {

namespace {

// What the check read, handed out again by path.
class LibraryFiles : public ContentFiles {
public:
    explicit LibraryFiles(std::shared_ptr<const ContentLibrary> library) : library_(std::move(library)) {}
    // An unknown path gives null; each hit builds a new template object over the shared library.
    TemplateRef templateAt(const std::string& path) override {
        auto it = library_->templates.find(path);
        return it == library_->templates.end() ? nullptr : std::make_shared<ContentTemplate>(library_, *it->second);
    }
    std::shared_ptr<const AnimatorController> controllerAt(const std::string& path) override {
        auto it = library_->controllers.find(path);
        return it == library_->controllers.end() ? nullptr : it->second;
    }
    const nlohmann::json* recordAt(const std::string& path) override {
        auto it = library_->records.find(path);
        return it == library_->records.end() ? nullptr : it->second.get();
    }
    // The load repeats no asset checks, so it reports no problem for any path.
    std::optional<AssetProblem> assetProblem(const std::string&, AssetKind) override { return std::nullopt; }

private:
    std::shared_ptr<const ContentLibrary> library_;
};

}  // namespace

TreeBuilder::TreeBuilder(Engine& engine, std::shared_ptr<const ContentLibrary> library)
    : engine_(engine), library_(std::move(library)) {}

GameObject* TreeBuilder::create(const ObjectEntry& entry, GameObject* parent) {
    if (entry.placed) return buildTemplateCopy(engine_, library_, *entry.placed, parent, &entry);
    return createFrom(entry, entry, parent);
}

GameObject* TreeBuilder::createFrom(const ObjectEntry& looks, const ObjectEntry& content, GameObject* parent) {
    GameObject* obj = engine_.createObject(looks.name, parent);
    obj->tag = looks.tag;
    obj->transform = looks.rect;
    // Before anything is added below it, so that nothing under an inactive
    // object ever counts as active.
    if (!looks.active) obj->setActive(false);
    for (auto& c : content.components) {
        Component* raw = obj->attach(library_->registry->create(c.type), false);
        // Both pointers are kept raw, so the component and its entry must still exist when
        // bindFields() runs.
        unbound_.push_back({raw, &c});
    }
    for (auto& child : content.children) create(child, obj);
    return obj;
}

void TreeBuilder::bindFields(const std::string& file, const ObjectLookup& lookup) {
    LibraryFiles files(library_);
    FieldReader reader(FieldReader::Mode::Load, file, &files, &lookup);
    for (auto& [component, entry] : unbound_) reader.readComponent(*component, *entry->value, entry->pointer);
    // Emptied so that a second call does not read the same fields again.
    unbound_.clear();
}

GameObject* buildTemplateCopy(Engine& engine, const std::shared_ptr<const ContentLibrary>& library,
                              const TemplateData& data, GameObject* parent, const ObjectEntry* placement) {
    TreeBuilder builder(engine, library);
    GameObject* root = builder.createFrom(placement ? *placement : data.root, data.root, parent);
    BuiltLookup lookup;
    // Entered under the template's own root name even when the placement renames the copy: a root
    // "Cube" placed as "Cube7" is still entered as "Cube".
    lookup.addRoot(data.root.name, root);
    builder.bindFields(data.path, lookup);
    return root;
}

}  // namespace cf
