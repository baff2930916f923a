#pragma once
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/Binder.h"
#include "platform/content/ContentLimits.h"

namespace cf {

class AnimatorController;

// The files that field values name. While a scene is being checked these are
// read (and checked) on first use; while it is built they come from what the
// check read.
class ContentFiles {
public:
    virtual ~ContentFiles() = default;
    // Null when there is no such file; a bad file throws ContentError.
    virtual TemplateRef templateAt(const std::string& path) = 0;
    virtual std::shared_ptr<const AnimatorController> controllerAt(const std::string& path) = 0;
    virtual const nlohmann::json* recordAt(const std::string& path) = 0;
    enum class AssetKind { Image, Sound, Video };
    // Why a file that a field names cannot serve as an asset of that kind
    // (missing, too large, not a usable image); nullopt when it can.
    virtual std::optional<AssetProblem> assetProblem(const std::string& path, AssetKind kind) = 0;
    // Why an existing sound clip cannot be used ("not an Ogg file", ...);
    // empty when its header reads well.
    virtual std::string clipProblem(const std::string& path) {
        (void)path;
        return {};
    }
    // The same for a video clip ("not a WebM file", ...).
    virtual std::string videoProblem(const std::string& path) {
        (void)path;
        return {};
    }
};

// The objects that path strings name, within one file ("Canvas/Pad/Cell0").
class ObjectLookup {
public:
    struct Found {
        bool object = false;
        bool component = false;      // the asked component type is on it
        ObjectRef ref;               // set once objects exist (building)
        Component* found = nullptr;  // the asked component, once built
        std::string componentTypes;  // what it holds, for messages
    };
    virtual ~ObjectLookup() = default;
    // `componentType` null: only the object is asked for.
    virtual Found find(const std::string& path, const char* componentType) const = 0;
};

}  // namespace cf
