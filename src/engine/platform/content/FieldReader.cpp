/*
 * Walks JSON in step with a component's own field list: readComponent or readRect opens a top
 * frame, the field code calls back into the bind and begin/end methods, and each of those asks
 * take() for its value. The frame stack tracks the object or array being read, while the current_
 * members remember the last value taken, so that an error can name its file, pointer and field. A
 * field missing from the file leaves the variable as it was. Each successful begin call needs its
 * matching end, since later reads go to the frame on top.
 */
#include "platform/content/FieldReader.h"

#include <climits>
#include <cmath>

#include <nlohmann/json.hpp>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/content/ContentErrors.h"
#include "platform/content/RectFields.h"

namespace cf {

using nlohmann::json;

namespace {

// Leaves out alone on failure. The unsigned case goes first because 18446744073709551615 read as
// int64_t would turn into -1 and pass the range test. A number written 2.0 is stored as a float,
// so it is refused here.
bool toInt(const json& j, int& out) {
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        auto u = j.get<uint64_t>();
        if (u > uint64_t(INT_MAX)) return false;
        out = int(u);
        return true;
    }
    auto s = j.get<int64_t>();
    if (s < INT_MIN || s > INT_MAX) return false;
    out = int(s);
    return true;
}

// Whole numbers are accepted too. The finite test comes after narrowing, because 1e39 is a valid
// double but becomes infinity as a float.
bool toFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    float f = float(j.get<double>());
    if (!std::isfinite(f)) return false;
    out = f;
    return true;
}

}  // namespace

FieldReader::FieldReader(Mode mode, std::string file, ContentFiles* files, const ObjectLookup* objects)
    : mode_(mode), file_(std::move(file)), files_(files), objects_(objects) {}

void FieldReader::readTop(const json& value, const std::string& pointer, const std::string& owner,
                          const char* skippedKey) {
    // Drops frames that an earlier read left behind when it threw, so a reader can be used again.
    frames_.clear();
    owner_ = owner;
    push(value, file_, pointer, "");
    // Counting the key as read keeps checkAllRead from reporting it as unknown.
    if (skippedKey) frames_.back().read.insert(skippedKey);
}

// The value must be a JSON object, since checkAllRead asks its entries for their keys.
void FieldReader::readComponent(Component& c, const json& value, const std::string& pointer) {
    readTop(value, pointer, c.typeName(), "type");
    // Plain values are assigned in Check mode as well, which is what lets validate() judge the
    // file's values below. Object, component, template and controller references are not, so
    // validate() cannot count on them.
    c.fields(*this);
    if (mode_ == Mode::Check) {
        checkAllRead(frames_.back());
        // Values that are fine one by one but unusable together.
        if (std::string problem = c.validate(); !problem.empty())
            throw ContentError(file_ + ": " + pointer + ": " + c.typeName() + " " + problem);
    }
    frames_.clear();
}

void FieldReader::readRect(RectTransform& r, const json& value, const std::string& pointer) {
    // Tested before any frame is pushed, because both the lookup by name and checkAllRead need an
    // object.
    if (!value.is_object()) contentFail(file_, pointer, "rect", "an object", describeJson(value));
    readTop(value, pointer, "rect", nullptr);
    bindRect(*this, r);
    if (mode_ == Mode::Check) checkAllRead(frames_.back());
    frames_.clear();
}

// The frame keeps a pointer to the value, so the JSON document must outlive the read.
void FieldReader::push(const json& value, std::string file, std::string pointer, std::string label) {
    frames_.push_back({&value, std::move(file), std::move(pointer), std::move(label), 0, {}});
}

// In an array, values come in order and must be asked for with a null name; in an object, a name
// is required. A mismatch, a missing key or the end of the array gives null and leaves the
// current_ members on the previous value, so callers must return before reporting anything.
const json* FieldReader::take(const char* name) {
    Frame& f = frames_.back();
    const json* v = nullptr;
    if (f.value->is_array()) {
        if (name || f.next >= f.value->size()) return nullptr;
        size_t i = f.next++;
        v = &(*f.value)[i];
        currentPointer_ = pointerAppend(f.pointer, i);
        // Elements have no name of their own, so messages use the array's field name and the
        // pointer tells which element it is.
        currentLabel_ = f.label;
    } else {
        if (!name) return nullptr;
        f.read.insert(name);
        auto it = f.value->find(name);
        if (it == f.value->end()) return nullptr;
        v = &*it;
        currentPointer_ = pointerAppend(f.pointer, name);
        currentLabel_ = name;
    }
    current_ = v;
    currentFile_ = f.file;
    return v;
}

std::string FieldReader::describe() const { return current_ ? describeJson(*current_) : "nothing"; }

void FieldReader::fail(const std::string& expected, const std::string& found) const {
    contentFail(currentFile_, currentPointer_, "field \"" + currentLabel_ + "\" of " + owner_, expected, found);
}

// For object frames only, and only once all fields have been visited: a key not asked for by then
// is taken as unknown.
void FieldReader::checkAllRead(const Frame& f) const {
    for (auto it = f.value->begin(); it != f.value->end(); ++it) {
        if (f.read.count(it.key())) continue;
        contentFail(f.file, pointerAppend(f.pointer, it.key()), "field \"" + it.key() + "\" of " + owner_,
                    "a known field", "an unknown one");
    }
}

void FieldReader::bind(const char* name, bool& v) {
    const json* j = take(name);
    if (!j) return;
    if (!j->is_boolean()) failValue("true or false");
    v = j->get<bool>();
}

void FieldReader::bind(const char* name, int& v) {
    const json* j = take(name);
    if (!j) return;
    if (!toInt(*j, v)) failValue("an integer");
}

void FieldReader::bind(const char* name, float& v) {
    const json* j = take(name);
    if (!j) return;
    if (!toFloat(*j, v)) failValue("a number");
}

void FieldReader::bind(const char* name, std::string& v) {
    const json* j = take(name);
    if (!j) return;
    if (!j->is_string()) failValue("a string");
    v = j->get<std::string>();
}

void FieldReader::bind(const char* name, Vec2& v) {
    const json* j = take(name);
    if (!j) return;
    // Both parts are read into a temporary, so a bad second number cannot leave v half changed.
    Vec2 out;
    if (!j->is_array() || j->size() != 2 || !toFloat((*j)[0], out.x) || !toFloat((*j)[1], out.y)) failValue("[x, y]");
    v = out;
}

// False means the field is absent, which lets the Color overload keep its value instead of
// overwriting it with an unset one.
bool FieldReader::readColor(const char* name, Color32& v) {
    const json* j = take(name);
    if (!j) return false;
    if (!j->is_string() || !parseColor(j->get<std::string>(), v)) failValue("a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    return true;
}

void FieldReader::bind(const char* name, Color32& v) { readColor(name, v); }

void FieldReader::bind(const char* name, Color& v) {
    Color32 c;
    if (readColor(name, c)) v = Color(c);
}

void FieldReader::bind(const char* name, ObjectRef& v) {
    const json* j = take(name);
    if (!j) return;
    if (j->is_null()) {
        if (mode_ == Mode::Load) v.reset();
        return;
    }
    if (!j->is_string()) failValue("an object path or null");
    // The lookup runs in both modes, but f.ref is set only once objects exist, so only Load copies
    // it.
    ObjectLookup::Found f = objects_->find(j->get<std::string>(), nullptr);
    if (!f.object) failValue("the path of an object in this file");
    if (mode_ == Mode::Load) v = f.ref;
}

void FieldReader::bindComponent(const char* name, const char* typeName, Ref<Component>& v) {
    const json* j = take(name);
    if (!j) return;
    if (j->is_null()) {
        if (mode_ == Mode::Load) v.reset();
        return;
    }
    if (!j->is_string()) failValue("an object path or null");
    ObjectLookup::Found f = objects_->find(j->get<std::string>(), typeName);
    if (!f.object) failValue("the path of an object in this file");
    // The object exists but lacks the wanted component, so the message lists what it does hold to
    // help find the wrong path.
    if (!f.component)
        fail(std::string("an object with a ") + typeName,
             describe() + ", which has " + (f.componentTypes.empty() ? "no components" : f.componentTypes));
    if (mode_ == Mode::Load) v = Ref<Component>(f.found);
}

// Works on the value take() has just found, so it must follow a successful take(). The value
// itself may still be null or "", and both mean no file.
bool FieldReader::filePath(const char* expected, std::string& out) {
    if (current_->is_null()) return false;
    if (!current_->is_string()) failValue(std::string(expected) + " or null");
    out = current_->get<std::string>();
    if (out.empty()) return false;
    if (!isContentPath(out)) failValue("a path inside the content folder");
    return true;
}

void FieldReader::bind(const char* name, TemplateRef& v) {
    if (!take(name)) return;
    std::string path;
    if (!filePath("a template path", path)) {
        if (mode_ == Mode::Load) v.reset();
        return;
    }
    // Also called in Check mode, where asking for the template is what gets its file read and
    // checked.
    TemplateRef t = files_->templateAt(path);
    if (!t) failValue("an existing template file");
    if (mode_ == Mode::Load) v = std::move(t);
}

// True means that v now holds a path that passed assetProblem. The path is stored in both modes
// because the clip and video checks read it back from v.
bool FieldReader::readAsset(const char* name, AssetPath& v, ContentFiles::AssetKind kind) {
    if (!take(name)) return false;
    std::string path;
    if (!filePath("a file path", path)) {
        if (mode_ == Mode::Load) v.path.clear();
        return false;
    }
    if (auto problem = files_->assetProblem(path, kind))
        fail(problem->expected, problem->found.empty() ? describe() : describe() + ", " + problem->found);
    v.path = path;
    return true;
}

void FieldReader::bind(const char* name, SpriteRef& v) { readAsset(name, v, ContentFiles::AssetKind::Image); }
void FieldReader::bind(const char* name, TextureRef& v) { readAsset(name, v, ContentFiles::AssetKind::Image); }
void FieldReader::bind(const char* name, ClipRef& v) {
    // The header is examined only in Check mode and only after the general asset test has passed.
    if (!readAsset(name, v, ContentFiles::AssetKind::Sound) || mode_ != Mode::Check) return;
    // A clip that cannot be timed could neither play nor end.
    if (std::string problem = files_->clipProblem(v.path); !problem.empty())
        fail("an Ogg Vorbis or WAV clip", describe() + " (" + problem + ")");
}

void FieldReader::bind(const char* name, VideoRef& v) {
    if (!readAsset(name, v, ContentFiles::AssetKind::Video) || mode_ != Mode::Check) return;
    // A clip whose container cannot be opened would leave the screen empty.
    if (std::string problem = files_->videoProblem(v.path); !problem.empty())
        fail("a WebM video clip", describe() + " (" + problem + ")");
}

void FieldReader::bind(const char* name, ControllerRef& v) {
    if (!take(name)) return;
    std::string path;
    if (!filePath("a controller path", path)) {
        if (mode_ == Mode::Load) v = {};
        return;
    }
    auto c = files_->controllerAt(path);
    if (!c) failValue("an existing controller file");
    if (mode_ == Mode::Load) v = {path, std::move(c)};
}

// The order of the tests picks the type: 3 becomes an int and 3.0 a float. An integer too large
// for int, such as 3000000000, is not a float in the JSON either, so it fails rather than being
// rounded.
void FieldReader::bind(const char* name, Arg& v) {
    const json* j = take(name);
    if (!j) return;
    int i = 0;
    float f = 0;
    if (j->is_null()) v = std::monostate{};
    else if (j->is_boolean()) v = j->get<bool>();
    else if (toInt(*j, i)) v = i;
    else if (j->is_number_float() && toFloat(*j, f)) v = f;
    else if (j->is_string()) v = j->get<std::string>();
    else failValue("an integer, a number, a string, true or false, or null");
}

// A fixedSize of 0 allows any length; with 3, an array of two fails with "2 entries". On false no
// frame was pushed, so endArray must not be called.
bool FieldReader::beginArray(const char* name, size_t& size, size_t fixedSize) {
    const json* j = take(name);
    if (!j) return false;
    const std::string wanted =
        fixedSize ? "an array of " + std::to_string(fixedSize) + (fixedSize == 1 ? " entry" : " entries") : "an array";
    if (!j->is_array()) failValue(wanted);
    if (fixedSize && j->size() != fixedSize)
        fail(wanted, std::to_string(j->size()) + (j->size() == 1 ? " entry" : " entries"));
    // The caller learns the length here and then visits that many elements with null names.
    size = j->size();
    push(*j, currentFile_, currentPointer_, currentLabel_);
    return true;
}

void FieldReader::endArray() { frames_.pop_back(); }

bool FieldReader::beginRecord(const char* name) {
    const json* j = take(name);
    if (!j) return false;
    if (j->is_string()) {
        std::string path = j->get<std::string>();
        if (!isContentPath(path)) failValue("a path inside the content folder");
        const json* record = files_->recordAt(path);
        if (!record) failValue("an existing data file");
        // The record lives in another file, so the pointer restarts at its root: a bad key "speed"
        // is reported as "/speed" in that file, not under the field that named it.
        push(*record, path, "", currentLabel_);
        return true;
    }
    if (!j->is_object()) failValue("an object, or the path of a data file");
    push(*j, currentFile_, currentPointer_, currentLabel_);
    return true;
}

void FieldReader::endRecord() {
    // Must come before the pop, which discards the set of keys read.
    if (mode_ == Mode::Check) checkAllRead(frames_.back());
    frames_.pop_back();
}

}  // namespace cf
