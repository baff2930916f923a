#pragma once
#include <string>
#include <utility>
#include <vector>

#include "platform/content/ContentSources.h"
#include "platform/content/ObjectEntry.h"

namespace cf {

class GameObject;

// Path strings of one file over its parsed tree: what checking sees. The
// first segment matches a root by the name the file gives it.
class EntryLookup : public ObjectLookup {
public:
    void addRoot(const std::string& name, const ObjectEntry* root) { roots_.push_back({name, root}); }
    Found find(const std::string& path, const char* componentType) const override;

private:
    std::vector<std::pair<std::string, const ObjectEntry*>> roots_;
};

// The same paths over the objects just built: what loading assigns. A
// template copy keeps answering to its root's name in the template file,
// whatever name the copy was given.
class BuiltLookup : public ObjectLookup {
public:
    void addRoot(const std::string& name, GameObject* root) { roots_.push_back({name, root}); }
    Found find(const std::string& path, const char* componentType) const override;

private:
    std::vector<std::pair<std::string, GameObject*>> roots_;
};

}  // namespace cf
