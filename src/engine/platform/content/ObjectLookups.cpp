/*
 * Turns a path string into an object, once over parsed entries and once over built objects. Both
 * find() methods refuse an empty path or one with a slash at either end, match the first segment
 * against the names given to addRoot, and follow the rest downwards. The first root of that name
 * is used, and a failed search returns the Found as it was default-made.
 */
#include "platform/content/ObjectLookups.h"

#include <string_view>

#include "platform/GameObject.h"

namespace cf {

namespace {

// "Canvas/Pad/Cell0" -> "Canvas" and "Pad/Cell0".
std::pair<std::string_view, std::string_view> splitHead(std::string_view path) {
    size_t slash = path.find('/');
    if (slash == std::string_view::npos) return {path, {}};
    return {path.substr(0, slash), path.substr(slash + 1)};
}

const ObjectEntry* childNamed(const ObjectEntry& parent, std::string_view name) {
    for (auto& c : childrenOf(parent))
        if (c.name == name) return &c;
    return nullptr;
}

}  // namespace

ObjectLookup::Found EntryLookup::find(const std::string& path, const char* componentType) const {
    Found out;
    if (path.empty() || path.front() == '/' || path.back() == '/') return out;
    auto [head, rest] = splitHead(path);
    const ObjectEntry* cur = nullptr;
    for (auto& [name, root] : roots_)
        if (name == head) {
            cur = root;
            break;
        }
    // For "Canvas/Pad/Cell0" rest is "Pad/Cell0", then "Cell0", then empty; a child that is not
    // there makes cur null, which ends the walk early.
    while (cur && !rest.empty()) {
        auto [part, tail] = splitHead(rest);
        cur = childNamed(*cur, part);
        rest = tail;
    }
    if (!cur) return out;
    out.object = true;
    // The type list is filled whether or not the wanted component is there.
    for (auto& c : componentsOf(*cur)) {
        if (componentType && c.type == componentType) out.component = true;
        out.componentTypes += (out.componentTypes.empty() ? "" : ", ") + c.type;
    }
    return out;
}

ObjectLookup::Found BuiltLookup::find(const std::string& path, const char* componentType) const {
    Found out;
    if (path.empty() || path.front() == '/' || path.back() == '/') return out;
    auto [head, rest] = splitHead(path);
    GameObject* cur = nullptr;
    for (auto& [name, root] : roots_)
        if (name == head) {
            cur = root;
            break;
        }
    if (cur && !rest.empty()) cur = cur->find(rest);
    if (!cur) return out;
    out.object = true;
    out.ref = ObjectRef(cur);
    if (componentType) {
        out.found = cur->getComponent(std::string_view(componentType));
        out.component = out.found != nullptr;
    }
    return out;
}

}  // namespace cf
