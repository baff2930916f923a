#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentSources.h"
#include "platform/content/ObjectEntry.h"

namespace cf {

class Component;
class Engine;
class GameObject;

// Creates the objects of one checked file (a scene's roots, or a copy of a
// template) in two passes: first every object and its components, then the
// field values, so that a reference may name any object of the file. Nothing
// here can fail on content: the check already saw all of it. The objects are
// left for the engine to wake.
class TreeBuilder {
public:
    TreeBuilder(Engine& engine, std::shared_ptr<const ContentLibrary> library);

    // First pass: an object and its subtree; a placed template is copied
    // whole (its own fields bound within the copy).
    GameObject* create(const ObjectEntry& entry, GameObject* parent);
    // The same, taking name, tag, active flag and rect from `looks` and the
    // components and children from `content` (a template's root, placed).
    GameObject* createFrom(const ObjectEntry& looks, const ObjectEntry& content, GameObject* parent);
    // Second pass: the fields of every component created so far.
    void bindFields(const std::string& file, const ObjectLookup& lookup);

private:
    Engine& engine_;
    std::shared_ptr<const ContentLibrary> library_;
    std::vector<std::pair<Component*, const ComponentEntry*>> unbound_;
};

// A copy of a template under `parent`, with references resolved within the
// copy. `placement` (when a file places it) gives the copy's name, active
// flag and rect.
GameObject* buildTemplateCopy(Engine& engine, const std::shared_ptr<const ContentLibrary>& library,
                              const TemplateData& data, GameObject* parent, const ObjectEntry* placement);

}  // namespace cf
