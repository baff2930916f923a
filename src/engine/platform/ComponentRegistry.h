#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace cf {

// Component types by the names that content files use.
class ComponentRegistry {
public:
    template <class T>
    void add() {
        factories_[T::TypeName] = [] { return std::unique_ptr<Component>(new T()); };
    }
    std::unique_ptr<Component> create(const std::string& typeName) const {
        auto it = factories_.find(typeName);
        return it == factories_.end() ? nullptr : it->second();
    }
    bool has(const std::string& typeName) const { return factories_.count(typeName) > 0; }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& [k, _] : factories_) out.push_back(k);
        return out;
    }

private:
    std::map<std::string, std::function<std::unique_ptr<Component>()>> factories_;
};

// The engine's own components (graphics, buttons, triggers, animators, audio).
void registerPlatformComponents(ComponentRegistry& r);

}  // namespace cf
