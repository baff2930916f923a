/*
 * Turns content JSON into checked ObjectEntry trees in two stages. parseObject and parsePlacement
 * build the trees and load the templates they place, and loadTemplate queues each newly read
 * template. checkFields then tries the field values, which can come back through templateAt and
 * queue more templates, so finish has to run after the last parse and field check to empty the
 * queue. Templates, controllers and records are cached in library_, which the caller keeps along
 * with the trees because entries point into it.
 */
#include "platform/content/ContentLoader.h"

#include <algorithm>
#include <initializer_list>

#include <nlohmann/json.hpp>

#include "platform/anim/AnimatorController.h"
#include "platform/audio/ClipLength.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/ContentLimits.h"
#include "platform/content/ContentTemplate.h"
#include "platform/content/FieldReader.h"
#include "platform/content/ImageHeader.h"
#include "platform/content/JsonFile.h"
#include "platform/content/ObjectLookups.h"
#include "platform/video/WebmInfo.h"

namespace cf {

using nlohmann::json;

namespace {

// With the error_code overload a path that cannot be examined counts as no file rather than
// throwing.
bool isFile(const std::filesystem::path& p) {
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec);
}

// Joins the keys for a message: three keys a, b and c give "a, b or c", and a single key stands
// alone.
std::string listed(std::initializer_list<const char*> keys) {
    std::string out;
    size_t i = 0;
    for (const char* k : keys) {
        out += i == 0 ? "" : (i + 1 == keys.size() ? " or " : ", ");
        out += k;
        ++i;
    }
    return out;
}

void onlyKeys(const json& obj, const std::string& file, const std::string& pointer, const std::string& what,
              std::initializer_list<const char*> keys) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* k : keys) known = known || it.key() == k;
        if (!known)
            contentFail(file, pointerAppend(pointer, it.key()), "key \"" + it.key() + "\" of " + what, listed(keys),
                        "an unknown key");
    }
}

// The result points into obj, so it is good only while that document lives. Null means the key is
// absent, which differs from a key whose value is JSON null.
const json* member(const json& obj, const char* key) {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

std::string readString(const json& obj, const char* key, const std::string& file, const std::string& pointer,
                       const std::string& what, const std::string& fallback) {
    const json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_string())
        contentFail(file, pointerAppend(pointer, key), "key \"" + std::string(key) + "\" of " + what, "a string",
                    describeJson(*v));
    return v->get<std::string>();
}

bool readBool(const json& obj, const char* key, const std::string& file, const std::string& pointer,
              const std::string& what, bool fallback) {
    const json* v = member(obj, key);
    if (!v) return fallback;
    if (!v->is_boolean())
        contentFail(file, pointerAppend(pointer, key), "key \"" + std::string(key) + "\" of " + what, "true or false",
                    describeJson(*v));
    return v->get<bool>();
}

const json& requireArray(const json& obj, const char* key, const std::string& file, const std::string& pointer,
                         const std::string& what) {
    // Static because the function returns a reference: a missing key yields this shared empty
    // array, and callers can loop over it without a special case.
    static const json empty = json::array();
    const json* v = member(obj, key);
    if (!v) return empty;
    if (!v->is_array())
        contentFail(file, pointerAppend(pointer, key), "key \"" + std::string(key) + "\" of " + what, "an array",
                    describeJson(*v));
    return *v;
}

void checkBuildSize(const ObjectEntry& s, const std::string& file, const std::string& pointer) {
    // Checked after each child, so that a count never gets far past the
    // limit, however many times templates place each other.
    if (s.objectCount > kMaxObjectsBuilt)
        contentFail(file, pointer, "object \"" + s.name + "\"",
                    "at most " + std::to_string(kMaxObjectsBuilt) + " objects built from it, templates included",
                    "more");
    if (s.depth > kMaxObjectDepth)
        contentFail(file, pointer, "object \"" + s.name + "\"",
                    "at most " + std::to_string(kMaxObjectDepth) + " levels of objects below it, templates included",
                    "more");
}

// Without a "rect" key the caller's values stay, which is how a placement keeps the rect of its
// template.
void readRect(const json& obj, RectTransform& rect, const std::string& file, const std::string& pointer) {
    if (const json* r = member(obj, "rect"))
        FieldReader(FieldReader::Mode::Check, file, nullptr, nullptr)
            .readRect(rect, *r, pointerAppend(pointer, "rect"));
}

}  // namespace

ContentLoader::ContentLoader(std::filesystem::path contentDir, std::shared_ptr<const ComponentRegistry> registry)
    : library_(std::make_shared<ContentLibrary>()) {
    library_->dir = std::move(contentDir);
    library_->registry = std::move(registry);
}

// The path serves both to find the file and to name it in errors. Nothing is cached here;
// loadTemplate and recordAt keep what they read.
std::shared_ptr<const json> ContentLoader::readJson(const std::string& path) {
    return readJsonFile(library_->dir / path, path);
}

ObjectEntry ContentLoader::parseObject(const json& value, const std::string& file, const std::string& pointer) {
    if (!value.is_object()) contentFail(file, pointer, "object", "a JSON object", describeJson(value));
    // Decided before "name" is required, since a placement may leave its name to the template.
    if (member(value, "template")) return parsePlacement(value, file, pointer);

    const json* name = member(value, "name");
    if (!name) contentFail(file, pointer, "object", "a \"name\" string", "none");
    if (!name->is_string())
        contentFail(file, pointerAppend(pointer, "name"), "key \"name\" of object", "a string", describeJson(*name));
    ObjectEntry s;
    s.name = name->get<std::string>();
    const std::string what = "object \"" + s.name + "\"";
    // An object with "template" has already gone to parsePlacement; the key is listed here so that
    // the message for an unknown key offers it too.
    onlyKeys(value, file, pointer, what, {"name", "tag", "active", "rect", "components", "children", "template"});
    s.tag = readString(value, "tag", file, pointer, what, "");
    s.active = readBool(value, "active", file, pointer, what, true);
    readRect(value, s.rect, file, pointer);

    const json& components = requireArray(value, "components", file, pointer, what);
    const std::string componentsAt = pointerAppend(pointer, "components");
    for (size_t i = 0; i < components.size(); ++i) {
        const json& c = components[i];
        const std::string at = pointerAppend(componentsAt, i);
        if (!c.is_object()) contentFail(file, at, "component of " + what, "a JSON object", describeJson(c));
        const json* type = member(c, "type");
        if (!type) contentFail(file, at, "component of " + what, "a \"type\" string", "none");
        // The string test comes first because get would throw its own exception on another JSON
        // type, without the file and pointer.
        if (!type->is_string() || !library_->registry->has(type->get<std::string>()))
            contentFail(file, pointerAppend(at, "type"), "component of " + what, "a known component type",
                        describeJson(*type));
        // The entry keeps the address of the component's JSON, not a copy, so the document must
        // outlive the tree. The pointer text is kept for errors found later by checkFields.
        s.components.push_back({type->get<std::string>(), &c, at});
    }
    const json& children = requireArray(value, "children", file, pointer, what);
    const std::string childrenAt = pointerAppend(pointer, "children");
    for (size_t i = 0; i < children.size(); ++i) {
        s.children.push_back(parseObject(children[i], file, pointerAppend(childrenAt, i)));
        // Totals rise from the children as the recursion returns: a child whose depth is 2 makes
        // this object's depth at least 3.
        s.objectCount += s.children.back().objectCount;
        s.depth = std::max(s.depth, s.children.back().depth + 1);
        checkBuildSize(s, file, pointer);
    }
    return s;
}

// A placement declares no components or children of its own. It takes count and depth from the
// template's finished tree, so the build limits cover the template's objects without walking them
// again.
ObjectEntry ContentLoader::parsePlacement(const json& value, const std::string& file, const std::string& pointer) {
    const std::string what = "template placement";
    onlyKeys(value, file, pointer, what, {"template", "name", "active", "rect"});
    const json& path = value["template"];
    const std::string at = pointerAppend(pointer, "template");
    if (!path.is_string()) contentFail(file, at, what, "a template path", describeJson(path));
    if (!isContentPath(path.get<std::string>()))
        contentFail(file, at, what, "a path inside the content folder", describeJson(path));
    // A template enters the library only after its tree is read, so the cache cannot stop a loop.
    // If A places B and B places A, A is still in placing_ when B is parsed, and the load ends
    // here instead of recursing on.
    if (placing_.count(path.get<std::string>()))
        contentFail(file, at, what, "a template that does not contain itself", describeJson(path));
    // Each template placed inside another adds a level of objects; stop
    // before the chain costs a deep recursion.
    if (placing_.size() >= std::size_t(kMaxObjectDepth))
        contentFail(file, at, what,
                    "templates placed inside each other at most " + std::to_string(kMaxObjectDepth) + " deep", "more");
    const TemplateData* t = loadTemplate(path.get<std::string>());
    if (!t) contentFail(file, at, what, "an existing template file", describeJson(path));

    ObjectEntry s;
    // The library holds templates through unique_ptr, so this address stays good as more are added
    // to the map.
    s.placed = t;
    s.name = readString(value, "name", file, pointer, what, t->root.name);
    s.tag = t->root.tag;
    s.active = readBool(value, "active", file, pointer, what, t->root.active);
    s.rect = t->root.rect;
    s.objectCount = t->root.objectCount;
    s.depth = t->root.depth;
    readRect(value, s.rect, file, pointer);
    return s;
}

// Walks the tree depth first and stops at placed entries, so a template placed many times has its
// fields checked once, from the queue.
void ContentLoader::checkFields(const std::string& file, const ObjectEntry& root, const ObjectLookup& lookup) {
    if (root.placed) return;
    // Passing this lets field values reach templateAt, controllerAt and the other file checks
    // below.
    FieldReader reader(FieldReader::Mode::Check, file, this, &lookup);
    for (auto& c : root.components) {
        // A throwaway instance: the check goes through the very visits that
        // loading and the dump use.
        auto scratch = library_->registry->create(c.type);
        reader.readComponent(*scratch, *c.value, c.pointer);
    }
    for (auto& child : root.children) checkFields(file, child, lookup);
}

const TemplateData* ContentLoader::loadTemplate(const std::string& path) {
    // A cached template returns at once and is not queued again, so each one is checked a single
    // time.
    if (auto it = library_->templates.find(path); it != library_->templates.end()) return it->second.get();
    if (!isFile(library_->dir / path)) return nullptr;
    auto data = std::make_unique<TemplateData>();
    data->path = path;
    data->document = readJson(path);
    const json& doc = *data->document;
    if (!doc.is_object()) contentFail(path, "", "template file", "a JSON object", describeJson(doc));
    onlyKeys(doc, path, "", "template file", {"object"});
    const json* object = member(doc, "object");
    if (!object) contentFail(path, "", "template file", "an \"object\" key", "none");

    // The path is marked only while its own tree is parsed. Placing the same template twice side
    // by side is therefore allowed, and only nesting it in itself is refused.
    placing_.insert(path);
    data->root = parseObject(*object, path, "/object");
    placing_.erase(path);

    // Taken before the move, which leaves data null.
    const TemplateData* raw = data.get();
    library_->templates[path] = std::move(data);
    // Fields wait until the tree is stored. A field that names its own template then finds it in
    // the cache, where a check during parsing would start reading it again.
    unchecked_.push_back(raw);
    return raw;
}

// The lookup is given just this template's root, so its object paths are resolved without the
// scene or template that places it.
void ContentLoader::checkTemplate(const TemplateData& t) {
    EntryLookup lookup;
    lookup.addRoot(t.root.name, &t.root);
    checkFields(t.path, t.root, lookup);
}

void ContentLoader::finish() {
    // Checking a template may append to unchecked_, so the loop tests for empty instead of
    // iterating, and takes each entry off before its check. It ends because a template is queued
    // only when first read.
    while (!unchecked_.empty()) {
        const TemplateData* t = unchecked_.front();
        unchecked_.pop_front();
        checkTemplate(*t);
    }
}

// Each call makes a new ContentTemplate, but those for the same path share one TemplateData in the
// library. Null tells the caller that the file is missing.
TemplateRef ContentLoader::templateAt(const std::string& path) {
    const TemplateData* t = loadTemplate(path);
    return t ? std::make_shared<ContentTemplate>(library_, *t) : nullptr;
}

// Repeated requests return the same controller. A missing file gives null and is not remembered,
// so it is looked for again next time.
std::shared_ptr<const AnimatorController> ContentLoader::controllerAt(const std::string& path) {
    if (auto it = library_->controllers.find(path); it != library_->controllers.end()) return it->second;
    if (!isFile(library_->dir / path)) return nullptr;
    auto c = loadController(library_->dir / path, path);
    library_->controllers[path] = c;
    return c;
}

const json* ContentLoader::recordAt(const std::string& path) {
    if (auto it = library_->records.find(path); it != library_->records.end()) return it->second.get();
    if (!isFile(library_->dir / path)) return nullptr;
    auto doc = readJson(path);
    if (!doc->is_object()) contentFail(path, "", "data file", "a JSON object", describeJson(*doc));
    library_->records[path] = doc;
    // The map holds a share of the document, so the raw pointer lasts as long as the record stays
    // in the library.
    return doc.get();
}

std::optional<AssetProblem> ContentLoader::assetProblem(const std::string& path, AssetKind kind) {
    const std::filesystem::path file = library_->dir / path;
    if (!isFile(file)) return AssetProblem{"an existing file in the content folder", ""};
    // Images get a check of their own; any other kind is tested for size alone.
    return kind == AssetKind::Image ? imageProblem(file) : fileSizeProblem(file);
}

std::string ContentLoader::videoProblem(const std::string& path) {
    std::string error;
    // An empty return means no problem, so a failure that came without text needs words of its own
    // to be noticed.
    if (!webmFileInfo(library_->dir / path, error)) return error.empty() ? "cannot be read" : error;
    return {};
}

std::string ContentLoader::clipProblem(const std::string& path) {
    // try_emplace adds an empty text for a new path and reports whether it did. Good clips are
    // remembered as well as bad ones, because the empty text is itself the cached answer.
    auto [it, fresh] = clipProblems_.try_emplace(path);
    if (fresh) {
        std::string error;
        if (!clipFileLength(library_->dir / path, error)) it->second = error.empty() ? "cannot be read" : error;
    }
    return it->second;
}

}  // namespace cf
