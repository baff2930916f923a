#pragma once
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/ComponentRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/ContentSources.h"
#include "platform/content/ObjectEntry.h"

namespace cf {

// Reads and checks content files for one load, off the main thread: object
// trees, the templates they place and the files their fields name, each file
// once. It never touches an engine. Every problem throws ContentError.
//
// An object (every key but "name" may be left out):
//   {"name": "Pad", "tag": "", "active": true,
//    "rect": {"anchorMin": [x, y], "anchorMax": [x, y], "pos": [x, y], "size": [w, h],
//             "pivot": [x, y], "scale": [x, y], "rotation": degrees, "alpha": a},
//    "components": [{"type": "Image", "color": "#FFAA00", ...}],
//    "children": [OBJECT, ...]}
// or a copy of a template, with optional overrides:
//   {"template": "templates/Cube.json", "name": "Cube1", "active": false, "rect": {...}}
// A template file is {"object": OBJECT}. Object paths in field values start
// at the file's roots; in a template, at the template's root by its own name.
class ContentLoader : public ContentFiles {
public:
    ContentLoader(std::filesystem::path contentDir, std::shared_ptr<const ComponentRegistry> registry);

    // A JSON file of the content folder, by its path relative to the folder.
    std::shared_ptr<const nlohmann::json> readJson(const std::string& path);
    // One object (with its children) of a file; templates it places are
    // read and their trees checked now, their fields by finish().
    ObjectEntry parseObject(const nlohmann::json& value, const std::string& file, const std::string& pointer);
    // Checks the field values of every component `root`'s file declares
    // itself, resolving paths with `lookup`; placed templates are left to
    // their own file's check.
    void checkFields(const std::string& file, const ObjectEntry& root, const ObjectLookup& lookup);
    // Checks the fields of every template read so far (which may read more).
    void finish();

    // A template by its path; null when there is no such file.
    const TemplateData* loadTemplate(const std::string& path);
    std::shared_ptr<const ContentLibrary> library() const { return library_; }

    // Files that field values name.
    TemplateRef templateAt(const std::string& path) override;
    std::shared_ptr<const AnimatorController> controllerAt(const std::string& path) override;
    const nlohmann::json* recordAt(const std::string& path) override;
    std::optional<AssetProblem> assetProblem(const std::string& path, AssetKind kind) override;
    std::string clipProblem(const std::string& path) override;
    std::string videoProblem(const std::string& path) override;

private:
    ObjectEntry parsePlacement(const nlohmann::json& value, const std::string& file, const std::string& pointer);
    void checkTemplate(const TemplateData& t);

    std::shared_ptr<ContentLibrary> library_;
    std::set<std::string> placing_;                    // templates whose tree is being read, to catch a loop
    std::deque<const TemplateData*> unchecked_;        // templates whose fields wait for finish()
    std::map<std::string, std::string> clipProblems_;  // each clip's header is read once
};

}  // namespace cf
