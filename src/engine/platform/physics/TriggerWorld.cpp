/*
 * Finds pairs of trigger areas whose screen rectangles overlap and tells both objects when a pair
 * is new. A step records where each enabled area lies, compares all pairs and keeps the
 * overlapping ones as contacts, by which the next step tells new from old. The recorded areas also
 * let stillSinceStep() see whether anything moved.
 */
#include "platform/physics/TriggerWorld.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/physics/TriggerArea.h"

namespace cf {

void TriggerArea::bounds(Vec2& mn, Vec2& mx) const {
    Quad q = gameObject().screenQuad();
    mn = q.min();
    mx = q.max();
    float k = engine().screen().pixelsPerUnit();
    // Both sides must be positive for the area's own size to count. With k at 2, a size of 100
    // around a centre at 300 spans 200 to 400.
    if (size.x > 0 && size.y > 0) {
        Vec2 c = (mn + mx) * 0.5f;
        mn = {c.x - size.x * k / 2, c.y - size.y * k / 2};
        mx = {c.x + size.x * k / 2, c.y + size.y * k / 2};
    }
    mn = mn + offset * k;
    mx = mx + offset * k;
}

namespace {
// The generation is part of the key, so a reused index does not inherit old contacts.
uint64_t key(const GameObject* o) { return (uint64_t(o->id().index) << 32) | o->id().generation; }

void deliver(GameObject* self, GameObject* other) {
    std::vector<Component*> comps;
    for (auto& c : self->components()) comps.push_back(c.get());
    ObjectRef selfRef(self), otherRef(other);
    for (auto* c : comps) {
        // Checked before each call, as the previous handler may have destroyed either object or
        // switched this one off.
        if (!selfRef || !otherRef || !self->activeInHierarchy()) return;
        if (c->enabled) c->onTriggerEnter(*other);
    }
}
}  // namespace

TriggerWorld::Area TriggerWorld::areaOf(Component& c) {
    Area a{&c.gameObject(), key(&c.gameObject()), {}, {}};
    static_cast<const TriggerArea&>(c).bounds(a.mn, a.mx);
    return a;
}

bool TriggerWorld::stillSinceStep(Engine& engine) const {
    // Compared in place: asked after every frame, it allocates nothing.
    size_t n = 0;
    for (Component* c : engine.passes().triggerAreas()) {
        if (!c->enabled) continue;
        if (n == stepped_.size() || !(areaOf(*c) == stepped_[n])) return false;
        ++n;
    }
    // Catches areas that have gone: 3 stepped but only 2 matched is a change.
    return n == stepped_.size();
}

void TriggerWorld::step(Engine& engine) {
    // The first trigger area of each active object, in lookup order, into
    // the last step's buffer.
    stepped_.clear();
    for (Component* c : engine.passes().triggerAreas())
        if (c->enabled) stepped_.push_back(areaOf(*c));
    const std::vector<Area>& areas = stepped_;
    std::set<std::pair<uint64_t, uint64_t>> now;
    std::vector<std::pair<ObjectRef, ObjectRef>> begun;
    for (size_t i = 0; i < areas.size(); ++i)
        for (size_t j = i + 1; j < areas.size(); ++j) {
            const Area &a = areas[i], &b = areas[j];
            // Strict comparison: spans 0 to 10 and 10 to 20 only touch and do not overlap.
            bool overlap = a.mn.x < b.mx.x && b.mn.x < a.mx.x && a.mn.y < b.mx.y && b.mn.y < a.mx.y;
            if (!overlap) continue;
            const uint64_t ka = a.key, kb = b.key;
            const std::pair<uint64_t, uint64_t> k{std::min(ka, kb), std::max(ka, kb)};
            now.insert(k);
            if (!contacts_.count(k)) begun.push_back({ObjectRef(a.obj), ObjectRef(b.obj)});
        }
    // Replaced before any handler runs; pairs that separated drop out and count as new when they
    // meet again.
    contacts_ = std::move(now);
    for (auto& [a, b] : begun) {
        if (a && b) deliver(a.get(), b.get());
        if (a && b) deliver(b.get(), a.get());
    }
}

}  // namespace cf
