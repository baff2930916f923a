#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Component.h"
#include "platform/RectTransform.h"
#include "platform/Ref.h"

namespace cf {

// Four corners of a rectangle, in screen pixels (origin bottom left).
struct Quad {
    Vec2 p[4];  // bottom left, bottom right, top right, top left
    Vec2 min() const;
    Vec2 max() const;
    bool contains(Vec2 point) const;
};

class GameObject {
public:
    GameObject(Engine& engine, std::string name);
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    std::string name;
    std::string tag;
    RectTransform transform;

    Engine& engine() const { return *engine_; }
    ObjectId id() const { return id_; }
    // The launch's own number for this object: unique within the launch and
    // never given to another object, so a dump or a script can name one copy
    // among many that share a path.
    int64_t instanceId() const { return instanceId_; }
    const ObjectTable* table() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void setActive(bool active);
    // Destroyed during this frame: still there until the frame ends.
    bool isDestroying() const { return destroying_; }
    bool isKept() const { return kept_; }

    GameObject* parent() const { return parent_; }
    const std::vector<GameObject*>& children() const { return children_; }
    // Moves the object under `parent` (null: a root of the current scene),
    // at the end of the parent's children.
    void setParent(GameObject* parent);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // "Canvas/Pad/Cell0": names from the root.
    std::string path() const;
    // A descendant by relative path ("Pad/Cell0").
    GameObject* find(std::string_view relativePath) const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    Component* getComponent(std::string_view typeName) const;
    template <class T>
    T* getComponent() const {
        for (auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    T* getComponentInChildren() const;
    // Adds a component; its awake runs now when the object is active.
    template <class T, class... A>
    T* addComponent(A&&... args) {
        auto c = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = c.get();
        attach(std::move(c), true);
        return raw;
    }
    // Adds without awaking (content building wakes the whole tree at once).
    Component* attach(std::unique_ptr<Component> c, bool wake);

    // Placement, in screen pixels (origin bottom left): the pivot's position.
    Vec2 position() const;
    void setPosition(Vec2 pixels);
    // The rectangle's size in layout units.
    Vec2 size() const;
    // Sets the size for fixed anchors (sizeDelta).
    void setSize(Vec2 units) { transform.sizeDelta = units; }
    Quad screenQuad() const;
    // Local layout units to canvas units.
    Affine localToCanvas() const;
    // Alpha multiplied down from the root.
    float effectiveAlpha() const;
    // What the player can see of it: active, not going at the end of this
    // frame, and not faded out entirely. Only a shown object takes pointer
    // hits, so a panel fading in from alpha 0 takes no click before it shows.
    bool isShown() const;

private:
    friend class Engine;
    void localRect(Vec2& min, Vec2& max) const;  // relative to own pivot
    Affine localToParent() const;

    Engine* engine_;
    ObjectId id_;
    int64_t instanceId_ = 0;
    GameObject* parent_ = nullptr;
    std::vector<GameObject*> children_;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroying_ = false;
    bool kept_ = false;
};

template <class T>
T* GameObject::getComponentInChildren() const {
    if (auto* t = getComponent<T>()) return t;
    for (auto* c : children_)
        if (auto* t = c->getComponentInChildren<T>()) return t;
    return nullptr;
}

template <class T>
Ref<T>::Ref(T* p) {
    if (!p) return;
    GameObject* obj;
    if constexpr (std::is_same_v<T, GameObject>) obj = p;
    else obj = &p->gameObject();
    table_ = obj->table();
    id_ = obj->id();
    ptr_ = p;
}

}  // namespace cf
