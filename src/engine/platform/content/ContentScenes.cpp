/*
 * Takes a scene from the list file to live objects in three steps. open checks the scene list and
 * keeps its entries, prepare reads and checks one scene without an engine, and build creates its
 * objects in the engine. Between the last two, a PreparedContentScene carries the parsed trees
 * together with the document and library they point into. Bad content throws from open or prepare,
 * so it is reported before any object of that scene exists.
 */
#include "platform/content/ContentScenes.h"

#include <set>

#include <nlohmann/json.hpp>

#include "platform/Engine.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/ContentLimits.h"
#include "platform/content/ContentLoader.h"
#include "platform/content/JsonFile.h"
#include "platform/content/ObjectLookups.h"
#include "platform/content/TreeBuilder.h"

namespace cf {

using nlohmann::json;

namespace {

constexpr const char* kSceneList = "scenes.json";

// Placed roots point to templates owned by the library, so holding it here keeps them valid after
// the loader that read them is gone.
struct PreparedContentScene : PreparedScene {
    std::string file;
    std::shared_ptr<const json> document;  // the entries point into it
    std::vector<ObjectEntry> roots;
    std::shared_ptr<const ContentLibrary> library;
};

// A missing key is reported at the entry, since there is no value to point at; a value of the
// wrong type is reported at the key itself.
std::string entryString(const json& entry, const char* key, const std::string& pointer) {
    auto it = entry.find(key);
    if (it == entry.end())
        contentFail(kSceneList, pointer, "scene entry", "a \"" + std::string(key) + "\" string", "none");
    if (!it->is_string())
        contentFail(kSceneList, pointerAppend(pointer, key), "scene entry", "a string", describeJson(*it));
    return it->get<std::string>();
}

}  // namespace

std::shared_ptr<ContentScenes> ContentScenes::open(const std::filesystem::path& contentDir,
                                                   std::shared_ptr<const ComponentRegistry> registry) {
    auto doc = readJsonFile(contentDir / kSceneList, kSceneList);
    if (!doc->is_object()) contentFail(kSceneList, "", "scene list", "a JSON object", describeJson(*doc));
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "scenes")
            contentFail(kSceneList, pointerAppend("", it.key()), "key \"" + it.key() + "\" of the scene list", "scenes",
                        "an unknown key");
    auto list = doc->find("scenes");
    if (list == doc->end()) contentFail(kSceneList, "", "scene list", "a \"scenes\" array", "none");
    if (!list->is_array()) contentFail(kSceneList, "/scenes", "scene list", "an array", describeJson(*list));

    std::vector<Entry> scenes;
    std::set<std::string> names;
    for (size_t i = 0; i < list->size(); ++i) {
        const json& e = (*list)[i];
        const std::string at = pointerAppend("/scenes", i);
        if (!e.is_object()) contentFail(kSceneList, at, "scene entry", "a JSON object", describeJson(e));
        for (auto it = e.begin(); it != e.end(); ++it)
            if (it.key() != "name" && it.key() != "file")
                contentFail(kSceneList, pointerAppend(at, it.key()), "key \"" + it.key() + "\" of scene entry",
                            "name or file", "an unknown key");
        Entry entry{entryString(e, "name", at), entryString(e, "file", at)};
        // prepare finds scenes by name alone, so a repeated name would make one of them
        // unreachable. insert reports false in second when the name is already there.
        if (!names.insert(entry.name).second)
            contentFail(kSceneList, pointerAppend(at, "name"), "scene entry", "a name not used before",
                        describeJson(e["name"]));
        std::error_code ec;
        // The form of the path is settled before the disk is asked, so a path such as "../x.json"
        // is refused without being looked up.
        if (!isContentPath(entry.file))
            contentFail(kSceneList, pointerAppend(at, "file"), "scene \"" + entry.name + "\"",
                        "a path inside the content folder", describeJson(e["file"]));
        if (!std::filesystem::is_regular_file(contentDir / entry.file, ec))
            contentFail(kSceneList, pointerAppend(at, "file"), "scene \"" + entry.name + "\"", "an existing scene file",
                        describeJson(e["file"]));
        scenes.push_back(std::move(entry));
    }
    return std::make_shared<ContentScenes>(contentDir, std::move(registry), std::move(scenes));
}

ContentScenes::ContentScenes(std::filesystem::path contentDir, std::shared_ptr<const ComponentRegistry> registry,
                             std::vector<Entry> scenes)
    : dir_(std::move(contentDir)), registry_(std::move(registry)), scenes_(std::move(scenes)) {}

std::vector<std::string> ContentScenes::sceneNames() const {
    std::vector<std::string> out;
    for (auto& s : scenes_) out.push_back(s.name);
    return out;
}

// Each call uses a fresh loader, so files are read anew and nothing is shared between prepared
// scenes. The order inside matters: all roots are parsed, then their fields checked, then the
// queued templates.
std::unique_ptr<PreparedScene> ContentScenes::prepare(const std::string& name, std::atomic<float>& progress) {
    const Entry* entry = nullptr;
    for (auto& s : scenes_)
        if (s.name == name) entry = &s;
    if (!entry) {
        // The message lists what could have been meant: with scenes Menu and Game it ends in
        // "found only Menu, Game".
        std::string known;
        for (auto& s : scenes_) known += (known.empty() ? "" : ", ") + s.name;
        contentFail(kSceneList, "/scenes", "scene list", "a scene named \"" + name + "\"",
                    known.empty() ? "no scenes" : "only " + known);
    }

    // Progress: a tenth for reading, then the objects read, then checked.
    progress = 0;
    ContentLoader loader(dir_, registry_);
    auto scene = std::make_unique<PreparedContentScene>();
    scene->file = entry->file;
    scene->document = loader.readJson(entry->file);
    const json& doc = *scene->document;
    if (!doc.is_object()) contentFail(entry->file, "", "scene file", "a JSON object", describeJson(doc));
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "objects")
            contentFail(entry->file, pointerAppend("", it.key()), "key \"" + it.key() + "\" of scene file", "objects",
                        "an unknown key");
    // Static so that objects can refer to it. A scene file without "objects" is a valid empty
    // scene.
    static const json none = json::array();
    auto found = doc.find("objects");
    const json& objects = found == doc.end() ? none : *found;
    if (!objects.is_array()) contentFail(entry->file, "/objects", "scene file", "an array", describeJson(objects));
    progress = 0.1f;

    const float n = float(std::max<size_t>(objects.size(), 1));
    for (size_t i = 0; i < objects.size(); ++i) {
        scene->roots.push_back(loader.parseObject(objects[i], entry->file, pointerAppend("/objects", i)));
        // With four objects the first brings progress to 0.1 + 0.4 * 1 / 4 = 0.2, and the last to
        // 0.5, where the checks take over.
        progress = 0.1f + 0.4f * float(i + 1) / n;
    }
    std::size_t built = 0;
    // parseObject bounds each root separately, so the sum needs its own test: two roots of 60000
    // objects pass there, but their 120000 together do not.
    for (auto& r : scene->roots) built += r.objectCount;
    if (built > kMaxObjectsBuilt)
        contentFail(entry->file, "/objects", "scene file",
                    "at most " + std::to_string(kMaxObjectsBuilt) + " objects built, templates included",
                    std::to_string(built));
    // Filled once every root is parsed, so a field may name an object that stands later in the
    // file. The lookup holds addresses of elements of roots, so the vector must not grow from here
    // on.
    EntryLookup lookup;
    for (auto& r : scene->roots) lookup.addRoot(r.name, &r);
    for (size_t i = 0; i < scene->roots.size(); ++i) {
        loader.checkFields(entry->file, scene->roots[i], lookup);
        // Field checks carry progress from 0.5 to 0.95; the rest is left for the templates that
        // finish works through.
        progress = 0.5f + 0.45f * float(i + 1) / n;
    }
    // Runs after the scene's own fields, because checking those can queue further templates.
    loader.finish();
    scene->library = loader.library();
    progress = 1;
    return scene;
}

// The prepared scenes and the progress are discarded, as only the checks count. The first bad
// scene throws and ends the run.
void ContentScenes::checkEveryScene() {
    std::atomic<float> progress{0};
    for (const Entry& scene : scenes_) prepare(scene.name, progress);
}

// The cast is unchecked, so prepared must come from prepare of this class.
void ContentScenes::build(PreparedScene& prepared, Engine& engine) {
    auto& scene = static_cast<PreparedContentScene&>(prepared);
    TreeBuilder builder(engine, scene.library);
    BuiltLookup lookup;
    // All roots are created before any field is bound, so fields can refer to objects in either
    // direction, whatever their order in the file.
    for (auto& r : scene.roots) lookup.addRoot(r.name, builder.create(r, nullptr));
    builder.bindFields(scene.file, lookup);
}

}  // namespace cf
