/*
 * Turns what the engine is about to draw into one running fingerprint. addPicture feeds the screen
 * size first, then the identity, parent and transform of the objects in the drawn layout, then the
 * graphics of the drawn objects in their drawing order. A graphic's own values arrive through
 * fields(), which calls back into FieldDigest, a Binder that hashes each value and stores nothing.
 * All of it goes into the caller's Fingerprint, so the feeding order is part of the result.
 */
#include "platform/ui/PictureFingerprint.h"

#include "platform/Engine.h"
#include "platform/Fingerprint.h"
#include "platform/ui/Graphic.h"

namespace cf {

namespace {

// Every field a component binds, fed in order (names need not be: the
// order of a class's fields is fixed).
class FieldDigest : public Binder {
public:
    explicit FieldDigest(Fingerprint& f) : f_(f) {}
    void bind(const char*, bool& v) override { f_.add(v); }
    void bind(const char*, int& v) override { f_.add(v); }
    void bind(const char*, float& v) override { f_.add(v); }
    void bind(const char*, std::string& v) override { f_.add(std::string_view(v)); }
    void bind(const char*, Vec2& v) override { f_.addWords(v); }
    void bind(const char*, Color& v) override { f_.addWords(v); }
    void bind(const char*, Color32& v) override { f_.addWords(v); }
    // Objects and templates count by address: pointing the field at another object changes the
    // fingerprint, while a change inside the same object does not show here.
    void bind(const char*, ObjectRef& v) override { f_.add(static_cast<const void*>(v.get())); }
    void bind(const char*, TemplateRef& v) override { f_.add(static_cast<const void*>(v.get())); }
    // Assets count by path alone; their contents are not read.
    void bind(const char*, SpriteRef& v) override { f_.add(std::string_view(v.path)); }
    void bind(const char*, TextureRef& v) override { f_.add(std::string_view(v.path)); }
    void bind(const char*, ClipRef& v) override { f_.add(std::string_view(v.path)); }
    void bind(const char*, VideoRef& v) override { f_.add(std::string_view(v.path)); }
    void bind(const char*, ControllerRef& v) override { f_.add(std::string_view(v.path)); }
    void bind(const char*, Arg& v) override {
        // The held type goes in before the value, so alternatives whose values might feed alike
        // stay apart, and an empty Arg still leaves its index.
        f_.add(int(v.index()));
        std::visit(
            [this](auto& x) {
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, std::string>) f_.add(std::string_view(x));
                else if constexpr (!std::is_same_v<std::decay_t<decltype(x)>, std::monostate>) f_.add(x);
            },
            v);
    }
    void bindComponent(const char*, const char*, Ref<Component>& v) override {
        f_.add(static_cast<const void*>(v.get()));
    }
    bool beginArray(const char*, size_t& size, size_t) override {
        // The length goes in ahead of the elements, so an item moving from the end of one array to
        // the start of the next still changes the result.
        f_.add(uint64_t(size));
        return true;
    }
    void endArray() override {}
    bool beginRecord(const char*) override { return true; }
    void endRecord() override {}

private:
    Fingerprint& f_;
};

}  // namespace

void addPicture(Fingerprint& f, Engine& engine) {
    const PassLists& lists = engine.passes();
    f.add(engine.screen().width);
    f.add(engine.screen().height);
    // Which objects place the drawn ones, under which parents, and where.
    for (const GameObject* o : lists.drawnLayout()) {
        f.addWords(o->id());
        f.add(static_cast<const void*>(o->parent()));
        f.addWords(o->transform);
    }
    FieldDigest digest(f);
    for (const GameObject* o : lists.drawn()) {
        f.addWords(o->id());  // the order they are drawn in
        for (auto& c : o->components()) {
            if (!PassLists::isGraphic(*c)) continue;
            f.add(c->enabled);
            // A disabled graphic adds only its flag, so changes to its fields leave the
            // fingerprint alone until it is enabled.
            if (!c->enabled) continue;
            // Reading only: the digest writes nothing back.
            c->fields(digest);
            // The UI's tint (a button hovered, pressed, focused) is no field.
            if (auto* g = dynamic_cast<const Graphic*>(c.get())) f.addWords(g->tint);
        }
    }
}

}  // namespace cf
