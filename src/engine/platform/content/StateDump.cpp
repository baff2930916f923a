/*
 * Gathers the engine's clock, scene, screen, store and objects into one JSON document and writes
 * it as indented text. dumpState builds the document and calls dumpObject for each object of
 * allObjects(); writeDump turns it into text, writes the file and reports failure through its
 * result and `error`.
 */
#include "platform/content/StateDump.h"

#include <cmath>
#include <fstream>

#include "platform/Engine.h"
#include "platform/content/FieldWriter.h"
#include "platform/content/RectFields.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Graphic.h"

namespace cf {

using nlohmann::json;

namespace {

// Clock sums drift in the last digits (0.30000000000000004); a microsecond
// is finer than any frame.
double tidySeconds(double t) { return std::round(t * 1e6) / 1e6; }

json dumpObject(GameObject& o) {
    json out = json::object();
    out["id"] = o.instanceId();
    out["path"] = o.path();
    out["name"] = o.name;
    out["tag"] = o.tag;
    out["activeSelf"] = o.activeSelf();
    out["active"] = o.activeInHierarchy();
    out["kept"] = o.isKept();
    Vec2 p = o.position();
    out["position"] = json::array({tidyFloat(p.x), tidyFloat(p.y)});
    FieldWriter rect;
    // bindRect takes a non-const reference, so it works on a copy and the object's own transform
    // cannot be changed by a dump.
    RectTransform r = o.transform;
    bindRect(rect, r);
    out["rect"] = rect.result();
    // The "text" and "color" keys are there only for objects with a Label or an Image.
    if (auto* label = o.getComponent<Label>()) out["text"] = label->text;
    if (auto* image = o.getComponent<Image>()) out["color"] = formatColor(image->color.to32());
    // An array keeps the components in their order, and two of the same type both show up.
    json components = json::array();
    for (auto& c : o.components()) {
        FieldWriter fields;
        c->fields(fields);
        components.push_back({{"type", c->typeName()}, {"fields", fields.result()}});
    }
    out["components"] = std::move(components);
    return out;
}

}  // namespace

json dumpState(Engine& engine) {
    const Time& t = engine.time();
    json out = json::object();
    out["frame"] = t.frameCount;
    out["time"] = tidySeconds(t.time);
    out["unscaledTime"] = tidySeconds(t.unscaledTime);
    out["timeScale"] = tidyFloat(t.timeScale);
    out["scene"] = engine.sceneName();
    out["screen"] = json::array({engine.screen().width, engine.screen().height});
    json ints = json::object(), strings = json::object();
    for (auto& [k, v] : engine.store().allInts()) ints[k] = v;
    for (auto& [k, v] : engine.store().allStrings()) strings[k] = v;
    out["store"] = {{"ints", std::move(ints)}, {"strings", std::move(strings)}};
    json objects = json::array();
    for (GameObject* o : engine.allObjects()) objects.push_back(dumpObject(*o));
    out["objects"] = std::move(objects);
    return out;
}

bool writeDump(Engine& engine, const std::string& path, std::string& error) {
    // A stored text need not be UTF-8 (another program may have written it);
    // its bad bytes are shown as U+FFFD rather than failing the dump.
    std::string text = dumpState(engine).dump(2, ' ', false, json::error_handler_t::replace) + "\n";
    // The text is complete before the file is opened, since opening empties a file already there.
    // If opening fails, the write and close are skipped and the check below reports it.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (out) out << text;
    // Closing flushes: a full disk may show only then.
    if (out.is_open()) out.close();
    if (!out) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace cf
