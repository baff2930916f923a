/*
 * Builds a JSON tree from the same field walk that reading uses. Scalars, references and paths all
 * go through put(), which writes into the container on top of open_; the begin methods add an
 * empty container and make it the top, and the end methods return to its parent. Begin and end
 * calls must therefore pair up.
 */
#include "platform/content/FieldWriter.h"

#include <cstdio>
#include <cstdlib>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace cf {

using nlohmann::json;

namespace {
json assetPath(const AssetPath& a) { return a.empty() ? json(nullptr) : json(a.path); }
}  // namespace

json objectReference(const GameObject* o) {
    if (!o) return nullptr;
    return {{"id", o->instanceId()}, {"path", o->path()}};
}

// Goes through text to round in decimal: a float third, 0.3333333433 as a double, prints as
// 0.3333333 and is read back as that.
double tidyFloat(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", double(v));
    return std::strtod(buf, nullptr);
}

// open_ points into this very object, so a copied writer would still write to the root_ of its
// source.
FieldWriter::FieldWriter() : root_(json::object()) { open_.push_back(&root_); }

// Arrays ignore the name and append; in an object, a repeated name replaces the earlier value.
void FieldWriter::put(const char* name, json value) {
    json& into = *open_.back();
    if (into.is_array()) into.push_back(std::move(value));
    else into[name ? name : ""] = std::move(value);
}

void FieldWriter::bind(const char* name, bool& v) { put(name, v); }
void FieldWriter::bind(const char* name, int& v) { put(name, v); }
void FieldWriter::bind(const char* name, float& v) { put(name, tidyFloat(v)); }
void FieldWriter::bind(const char* name, std::string& v) { put(name, v); }
void FieldWriter::bind(const char* name, Vec2& v) { put(name, json::array({tidyFloat(v.x), tidyFloat(v.y)})); }
void FieldWriter::bind(const char* name, Color& v) { put(name, formatColor(v.to32())); }
void FieldWriter::bind(const char* name, Color32& v) { put(name, formatColor(v)); }
void FieldWriter::bind(const char* name, ObjectRef& v) { put(name, objectReference(v.get())); }
void FieldWriter::bind(const char* name, TemplateRef& v) { put(name, v ? json(v->name) : json(nullptr)); }
void FieldWriter::bind(const char* name, SpriteRef& v) { put(name, assetPath(v)); }
void FieldWriter::bind(const char* name, TextureRef& v) { put(name, assetPath(v)); }
void FieldWriter::bind(const char* name, ClipRef& v) { put(name, assetPath(v)); }
void FieldWriter::bind(const char* name, VideoRef& v) { put(name, assetPath(v)); }
void FieldWriter::bind(const char* name, ControllerRef& v) { put(name, v.path.empty() ? json(nullptr) : json(v.path)); }

void FieldWriter::bind(const char* name, Arg& v) {
    std::visit(
        [&](const auto& a) {
            using A = std::decay_t<decltype(a)>;
            if constexpr (std::is_same_v<A, std::monostate>) put(name, nullptr);
            else if constexpr (std::is_same_v<A, float>) put(name, tidyFloat(a));
            else put(name, a);
        },
        v);
}

void FieldWriter::bindComponent(const char* name, const char*, Ref<Component>& v) {
    Component* c = v.get();
    put(name, objectReference(c ? &c->gameObject() : nullptr));
}

// The size is left alone, so the caller walks the entries it already has. The pointer to the new
// array stays valid because nothing is added to its parent until endArray pops it.
bool FieldWriter::beginArray(const char* name, size_t&, size_t) {
    put(name, json::array());
    json& into = *open_.back();
    open_.push_back(into.is_array() ? &into.back() : &into[name ? name : ""]);
    return true;
}

void FieldWriter::endArray() { open_.pop_back(); }

bool FieldWriter::beginRecord(const char* name) {
    put(name, json::object());
    json& into = *open_.back();
    open_.push_back(into.is_array() ? &into.back() : &into[name ? name : ""]);
    return true;
}

void FieldWriter::endRecord() { open_.pop_back(); }

}  // namespace cf
