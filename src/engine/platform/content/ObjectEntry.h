#pragma once
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/RectTransform.h"

namespace cf {

struct TemplateData;

// One component as a content file declares it; its field values stay JSON
// until the component is built.
struct ComponentEntry {
    std::string type;
    const nlohmann::json* value = nullptr;  // the component's object, inside its file's document
    std::string pointer;                    // where that object is in the file
};

// One object of a scene or template file, read and checked. An object that
// places a template holds the template's root values with the placement's
// overrides applied; its components and children are the template's.
struct ObjectEntry {
    std::string name;
    std::string tag;
    bool active = true;
    RectTransform rect;
    std::vector<ComponentEntry> components;
    std::vector<ObjectEntry> children;
    const TemplateData* placed = nullptr;
    // What building this entry makes, templates included: objects in all,
    // and levels of objects from this one down.
    std::size_t objectCount = 1;
    int depth = 1;
};

// A template file, read and checked.
struct TemplateData {
    std::string path;  // relative to the content folder
    std::shared_ptr<const nlohmann::json> document;
    ObjectEntry root;
};

// What an object holds once templates are looked through.
inline const std::vector<ComponentEntry>& componentsOf(const ObjectEntry& s) {
    return s.placed ? s.placed->root.components : s.components;
}
inline const std::vector<ObjectEntry>& childrenOf(const ObjectEntry& s) {
    return s.placed ? s.placed->root.children : s.children;
}

}  // namespace cf
