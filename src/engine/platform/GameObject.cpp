/*
 * Implements the object tree: activation, sibling order, lookup by path, attaching components, and
 * layout. Changes that concern the whole scene are handed to the engine, which also holds the list
 * of root objects. Layout is computed on demand and not cached: size and localToCanvas climb
 * through the parents to the canvas, and position, screenQuad and effectiveAlpha build on such
 * walks. Canvas units become screen pixels only at the end, through pixelsPerUnit.
 */
#include "platform/GameObject.h"

#include <algorithm>

#include "platform/Engine.h"

namespace cf {

Vec2 Quad::min() const {
    Vec2 m = p[0];
    for (auto& q : p) m = {std::min(m.x, q.x), std::min(m.y, q.y)};
    return m;
}

Vec2 Quad::max() const {
    Vec2 m = p[0];
    for (auto& q : p) m = {std::max(m.x, q.x), std::max(m.y, q.y)};
    return m;
}

bool Quad::contains(Vec2 point) const {
    // Inside a convex quad: the point is on the same side of every edge.
    bool pos = false, neg = false;
    for (int i = 0; i < 4; ++i) {
        Vec2 a = p[i], b = p[(i + 1) % 4];
        float cross = (b.x - a.x) * (point.y - a.y) - (b.y - a.y) * (point.x - a.x);
        if (cross > 0) pos = true;
        if (cross < 0) neg = true;
    }
    // Either winding works, so a mirrored quad is handled too. A point on an edge gives a cross
    // product of 0, sets neither flag for that edge and can count as inside.
    return !(pos && neg);
}

GameObject::GameObject(Engine& engine, std::string n) : name(std::move(n)), engine_(&engine) {}
GameObject::~GameObject() = default;

const ObjectTable* GameObject::table() const { return &engine_->table(); }

void GameObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    engine_->onActivationChanged(this);
}

void GameObject::setParent(GameObject* parent) { engine_->reparent(this, parent); }

int GameObject::siblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : engine_->sceneRoots_;
    auto it = std::find(list.begin(), list.end(), this);
    // An object missing from its list also reads as 0, the same as a first child.
    return it == list.end() ? 0 : int(it - list.begin());
}

void GameObject::setSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : engine_->sceneRoots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // Clamped after the erase, so the index counts the siblings without this object: among four
    // siblings, 9 becomes 3, the last place.
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
    engine_->orderChanged();
}

std::string GameObject::path() const { return parent_ ? parent_->path() + "/" + name : name; }

GameObject* GameObject::find(std::string_view rel) const {
    const GameObject* cur = this;
    while (!rel.empty()) {
        size_t slash = rel.find('/');
        std::string_view part = rel.substr(0, slash);
        const GameObject* next = nullptr;
        // The first child of that name is taken and there is no going back: if a later namesake
        // holds the rest of the path, the search still fails. An empty path gives the object
        // itself.
        for (auto* c : cur->children_)
            if (c->name == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        rel = slash == std::string_view::npos ? std::string_view{} : rel.substr(slash + 1);
    }
    return const_cast<GameObject*>(cur);
}

Component* GameObject::getComponent(std::string_view typeName) const {
    for (auto& c : components_)
        if (typeName == c->typeName()) return c.get();
    return nullptr;
}

Component* GameObject::attach(std::unique_ptr<Component> c, bool wake) {
    Component* raw = c.get();
    // The owner is set before the engine or awake sees the component, as both may ask for its
    // object.
    raw->object_ = this;
    components_.push_back(std::move(c));
    engine_->componentAttached(raw);
    if (wake && activeInHierarchy_) {
        raw->awoken_ = true;
        raw->awake();
        // Asked again because awake runs component code, which may have deactivated the object or
        // already caused the enable call. The flag is set before onEnable so that a nested
        // activation does not repeat it.
        if (activeInHierarchy_ && !raw->enabledCalled_) {
            raw->enabledCalled_ = true;
            raw->onEnable();
        }
    }
    return raw;
}

// The pivot is the origin: a size of 100 by 40 with pivot (0.5, 0) spans x from -50 to 50 and y
// from 0 to 40.
void GameObject::localRect(Vec2& mn, Vec2& mx) const {
    Vec2 s = size();
    mn = {-transform.pivot.x * s.x, -transform.pivot.y * s.y};
    mx = {(1 - transform.pivot.x) * s.x, (1 - transform.pivot.y) * s.y};
}

namespace {
// The area the anchors refer to, in the parent's pivot-based space. A root uses the canvas, whose
// origin is its bottom left corner.
void parentRect(const GameObject& o, Vec2& mn, Vec2& mx) {
    if (o.parent()) {
        Vec2 s = o.parent()->size();
        const auto& pv = o.parent()->transform.pivot;
        mn = {-pv.x * s.x, -pv.y * s.y};
        mx = {(1 - pv.x) * s.x, (1 - pv.y) * s.y};
    } else {
        mn = {0, 0};
        mx = {o.engine().screen().canvasWidth(), kCanvasHeight};
    }
}
}  // namespace

Vec2 GameObject::size() const {
    Vec2 mn, mx;
    parentRect(*this, mn, mx);
    Vec2 ps = mx - mn;
    const auto& t = transform;
    // Equal anchors leave sizeDelta as the size. Anchors 0 to 1 in a parent 800 wide with a
    // sizeDelta of -20 give 780.
    return {(t.anchorMax.x - t.anchorMin.x) * ps.x + t.sizeDelta.x,
            (t.anchorMax.y - t.anchorMin.y) * ps.y + t.sizeDelta.y};
}

Affine GameObject::localToParent() const {
    Vec2 mn, mx;
    parentRect(*this, mn, mx);
    Vec2 ps = mx - mn;
    const auto& t = transform;
    // The point between the anchors that the pivot is tied to: anchors 0.2 and 0.6 with pivot 0.5
    // give 0.4 of the parent's size. anchoredPosition is the offset from there.
    Vec2 ref{t.anchorMin.x + (t.anchorMax.x - t.anchorMin.x) * t.pivot.x,
             t.anchorMin.y + (t.anchorMax.y - t.anchorMin.y) * t.pivot.y};
    Vec2 pos{mn.x + ps.x * ref.x + t.anchoredPosition.x, mn.y + ps.y * ref.y + t.anchoredPosition.y};
    return Affine::trs(pos, t.rotation, t.scale);
}

Affine GameObject::localToCanvas() const {
    return parent_ ? parent_->localToCanvas() * localToParent() : localToParent();
}

Vec2 GameObject::position() const { return localToCanvas().apply({0, 0}) * engine_->screen().pixelsPerUnit(); }

void GameObject::setPosition(Vec2 pixels) {
    Vec2 target = pixels * (1.f / engine_->screen().pixelsPerUnit());
    // The target is taken back into the parent's space, since anchoredPosition is measured there.
    // Adding only the difference from the present place leaves the anchors and pivot as they are.
    Affine parentToCanvas = parent_ ? parent_->localToCanvas() : Affine{};
    Vec2 wanted = parentToCanvas.inverse().apply(target);
    Vec2 now = localToParent().apply({0, 0});
    transform.anchoredPosition = transform.anchoredPosition + (wanted - now);
}

Quad GameObject::screenQuad() const {
    Vec2 mn, mx;
    localRect(mn, mx);
    Affine m = localToCanvas();
    float k = engine_->screen().pixelsPerUnit();
    // Corners are transformed one by one in the order Quad expects, so rotation is kept; min and
    // max then give the bounding box.
    return {
        {m.apply({mn.x, mn.y}) * k, m.apply({mx.x, mn.y}) * k, m.apply({mx.x, mx.y}) * k, m.apply({mn.x, mx.y}) * k}};
}

float GameObject::effectiveAlpha() const {
    return parent_ ? parent_->effectiveAlpha() * transform.alpha : transform.alpha;
}

namespace {
// Below half a step of an 8-bit channel nothing reaches the screen.
constexpr float kShownAlpha = 0.5f / 255.f;
}  // namespace

// Alpha is tested last, as it needs a walk to the root. The limit is about 0.00196, so two nested
// alphas of 0.04 (0.0016 together) already hide an object.
bool GameObject::isShown() const { return activeInHierarchy_ && !destroying_ && effectiveAlpha() >= kShownAlpha; }

}  // namespace cf
