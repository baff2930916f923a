#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Binder.h"

namespace cf {

class GameObject;

// Writes field values as JSON, in the shapes content files use: colours as
// "#RRGGBBAA", templates and assets as their path, records as objects, arrays
// as arrays. References to objects and components name the object exactly,
// as objectReference() does. It reads the fields and changes nothing.
class FieldWriter : public Binder {
public:
    FieldWriter();
    // The object written into so far.
    const nlohmann::json& result() const { return root_; }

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
    void put(const char* name, nlohmann::json value);

    nlohmann::json root_;
    std::vector<nlohmann::json*> open_;  // the array or object being written
};

// A reference as the dump writes it: {"id": 17, "path": "Canvas/Field/Cube"},
// the instance number telling apart copies that share a path; null when empty.
nlohmann::json objectReference(const GameObject* o);

// A float as the dump shows it: at most seven significant digits, so that
// 0.1f reads 0.1 and not 0.10000000149011612.
double tidyFloat(float v);

}  // namespace cf
