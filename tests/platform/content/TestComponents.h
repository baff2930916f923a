/*
 * Gives the content tests two components, a registry that knows them and the path of their fixture
 * folders. A test passes the registry and a folder to ContentScenes, which can then build scenes
 * that use these types. The names handed to the Binder in fields() are the keys seen in a state
 * dump, and the name in methods() is the one a button's action asks for, so changing either breaks
 * fixtures and tests that spell it out.
 */
#pragma once
// Small components for the content tests: together their fields cover every
// kind a content file can hold.
#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentRegistry.h"
#include "platform/ui/Graphic.h"

namespace cf::test::content {

// Not a component, only a group of values with its own fields(), used by Probe both alone and in a
// list.
struct Pattern {
    bool a = false, b = false;
    int n = 0;
    void fields(Binder& bd) {
        bd.field("a", a);
        bd.field("b", b);
        bd.field("n", n);
    }
};

class Probe : public Component {
    CF_COMPONENT(Probe)
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    Vec2 offset;
    Color tint;
    std::vector<Color32> palette;
    std::array<int, 3> triple{};
    ObjectRef title;
    Ref<Label> titleLabel;
    Ref<Label> cellMark;
    TemplateRef prefab;
    SpriteRef icon;
    ControllerRef anim;
    Arg extra;
    Pattern pattern;
    std::vector<Pattern> patterns;
    std::vector<Action> actions;

    void fields(Binder& b) override {
        b.field("count", count);
        b.field("speed", speed);
        b.field("flag", flag);
        b.field("label", label);
        b.field("offset", offset);
        b.field("tint", tint);
        b.field("palette", palette);
        b.field("triple", triple);
        b.field("title", title);
        b.field("titleLabel", titleLabel);
        b.field("cellMark", cellMark);
        b.field("prefab", prefab);
        b.field("icon", icon);
        b.field("anim", anim);
        b.field("extra", extra);
        b.field("pattern", pattern);
        b.field("patterns", patterns);
        b.field("actions", actions);
    }
    // The name must match the "Bump" in button actions; the action's number arrives as the amount
    // to add.
    void methods(Methods& m) override { m.method("Bump", &Probe::bump); }
    void bump(int by) { count += by; }
};

// References inside a template, which must land inside each copy.
class Linker : public Component {
    CF_COMPONENT(Linker)
    ObjectRef self;
    Ref<Label> mark;
    void fields(Binder& b) override {
        b.field("self", self);
        b.field("mark", mark);
    }
};

inline std::shared_ptr<ComponentRegistry> testRegistry() {
    auto r = std::make_shared<ComponentRegistry>();
    registerPlatformComponents(*r);
    r->add<Probe>();
    r->add<Linker>();
    return r;
}

inline std::filesystem::path contentFixture(const std::string& name) {
    return std::filesystem::path(CUBEFILL_TEST_DATA) / "content" / name;
}

}  // namespace cf::test::content
