#pragma once
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/Binder.h"
#include "platform/RectTransform.h"
#include "platform/content/ContentSources.h"

namespace cf {

class Component;

// Reads field values from a content file's JSON through a component's
// fields(). Checking (while a scene is prepared) it throws ContentError at
// the first bad value, unknown key or reference that names nothing, and
// assigns no references; loading (while the scene is built, after the check
// passed) it assigns everything.
class FieldReader : public Binder {
public:
    enum class Mode { Check, Load };
    FieldReader(Mode mode, std::string file, ContentFiles* files, const ObjectLookup* objects);

    // Reads a component's fields from its JSON object (whose "type" key is
    // not a field).
    void readComponent(Component& c, const nlohmann::json& value, const std::string& pointer);
    // Reads a "rect" object over `r`; only the keys present change.
    void readRect(RectTransform& r, const nlohmann::json& value, const std::string& pointer);

    void bind(const char* name, bool& v) override;
    void bind(const char* name, int& v) override;
    void bind(const char* name, float& v) override;
    void bind(const char* name, std::string& v) override;
    void bind(const char* name, Vec2& v) override;
    void bind(const char* name, Color& v) override;
    void bind(const char* name, Color32& v) override;
    void bind(const char* name, ObjectRef& v) override;
    void bind(const char* name, TemplateRef& v) override;
    void bind(const char* name, SpriteRef& v) override;
    void bind(const char* name, TextureRef& v) override;
    void bind(const char* name, ClipRef& v) override;
    void bind(const char* name, VideoRef& v) override;
    void bind(const char* name, ControllerRef& v) override;
    void bind(const char* name, Arg& v) override;
    void bindComponent(const char* name, const char* typeName, Ref<Component>& v) override;
    bool beginArray(const char* name, size_t& size, size_t fixedSize) override;
    void endArray() override;
    bool beginRecord(const char* name) override;
    void endRecord() override;

private:
    // A JSON object or array being read.
    struct Frame {
        const nlohmann::json* value;
        std::string file;            // the file it sits in (a record may be a data file of its own)
        std::string pointer;         // its JSON pointer in that file
        std::string label;           // the field name messages use inside it
        size_t next = 0;             // arrays: the next element
        std::set<std::string> read;  // objects: keys visited
    };
    // The value `name` visits, or null when the file leaves it out.
    const nlohmann::json* take(const char* name);
    [[noreturn]] void fail(const std::string& expected, const std::string& found) const;
    [[noreturn]] void failValue(const std::string& expected) const { fail(expected, describe()); }
    std::string describe() const;
    void push(const nlohmann::json& value, std::string file, std::string pointer, std::string label);
    void checkAllRead(const Frame& f) const;
    // A path string naming a file; false for null or "" (no file).
    bool filePath(const char* expected, std::string& out);
    bool readAsset(const char* name, AssetPath& v, ContentFiles::AssetKind kind);
    bool readColor(const char* name, Color32& v);
    void readTop(const nlohmann::json& value, const std::string& pointer, const std::string& owner,
                 const char* skippedKey);

    Mode mode_;
    std::string file_;
    ContentFiles* files_;
    const ObjectLookup* objects_;
    std::string owner_;  // "gameManager", "rect"
    std::vector<Frame> frames_;
    // The value last taken, for messages.
    const nlohmann::json* current_ = nullptr;
    std::string currentFile_, currentPointer_, currentLabel_;
};

}  // namespace cf
