/*
 * Flattens the object hierarchy into the lists that the frame's passes read. `refresh` does
 * nothing until a change has marked the lists stale; then it empties them and walks the kept roots
 * before the scene roots. `walk` sorts components by the bits of `moments_` and hands objects with
 * a graphic or a pointer hit to a `Picked`, whose `finish` puts the kept objects on top.
 */
#include "platform/PassLists.h"

#include "platform/GameObject.h"

namespace cf {

void PassLists::Picked::clear() {
    inDrawOrder.clear();
    kept.clear();
    placing.clear();
    pathPlaced = 0;
}

// Adds the object and those of its ancestors that `placing` does not hold yet, so parents come
// before children and none is repeated. With path [A], picking B appends A and B; once the walk
// has left B, picking its sibling C appends only C.
void PassLists::Picked::pick(GameObject* obj, const std::vector<GameObject*>& path, bool keptRoot) {
    (keptRoot ? kept : inDrawOrder).push_back(obj);
    placing.insert(placing.end(), path.begin() + long(pathPlaced), path.end());
    placing.push_back(obj);
    // The extra one is `obj` itself, which the walk pushes onto the path next, before visiting its
    // children.
    pathPlaced = path.size() + 1;
}

void PassLists::Picked::finish() {
    // Drawn last, the kept objects lie on top.
    inDrawOrder.insert(inDrawOrder.end(), kept.begin(), kept.end());
}

void PassLists::refresh(const std::vector<GameObject*>& kept, const std::vector<GameObject*>& scene) {
    if (!stale_) return;
    // Cleared before the walk, so a change reported during it marks the lists stale again.
    stale_ = false;
    for (auto* list : {&fixedUpdate_, &update_, &animatorStep_, &application_, &triggerAreas_}) list->clear();
    pointerGraphics_.clear();
    pointer_.clear();
    drawn_.clear();
    path_.clear();
    for (GameObject* r : kept) walk(r, true);
    for (GameObject* r : scene) walk(r, false);
    pointer_.finish();
    drawn_.finish();
}

void PassLists::walk(GameObject* obj, bool keptRoot) {
    // An inactive or dying object's children are inactive or dying too.
    if (!obj->activeInHierarchy() || obj->isDestroying()) return;
    bool target = false, area = false, graphic = false;
    for (auto& owned : obj->components()) {
        Component* c = owned.get();
        const unsigned m = c->moments_;
        // `enabled` is not looked at for the moment lists, so disabled components are in them too.
        if (m & kFixedUpdateMoment) fixedUpdate_.push_back(c);
        if (m & kUpdateMoment) update_.push_back(c);
        if (m & kAnimatorStepMoment) animatorStep_.push_back(c);
        if (m & kApplicationMoment) application_.push_back(c);
        if (m & kHitsPointerMoment) {
            const bool hits = c->enabled && c->hitsPointer();
            // Graphics that miss the pointer are recorded too, so that `pointerFlagsHold` notices
            // when one starts to take it.
            pointerGraphics_.push_back({c, hits});
            target = target || hits;
        }
        // Only an object's first trigger area counts.
        if ((m & kTriggerAreaRole) && !area) {
            area = true;
            triggerAreas_.push_back(c);
        }
        graphic = graphic || (m & kGraphicRole);
    }
    if (target) pointer_.pick(obj, path_, keptRoot);
    if (graphic) drawn_.pick(obj, path_, keptRoot);
    path_.push_back(obj);
    for (GameObject* child : obj->children()) walk(child, keptRoot);
    path_.pop_back();
    // Back at the parent's depth, this object no longer counts as a placed ancestor; without this
    // a sibling's own ancestors could be skipped.
    pointer_.leave(path_.size());
    drawn_.leave(path_.size());
}

bool PassLists::isGraphic(const Component& c) { return (c.moments_ & kGraphicRole) != 0; }

// Reads through the stored component pointers, so the lists must be current, not stale, when this
// is called.
bool PassLists::pointerFlagsHold() const {
    for (const PointerGraphic& g : pointerGraphics_)
        if ((g.graphic->enabled && g.graphic->hitsPointer()) != g.hits) return false;
    return true;
}

// Expects a single moment bit; a combination or an unknown bit gets the empty list.
const std::vector<Component*>& PassLists::taking(unsigned moment) const {
    switch (moment) {
        case kFixedUpdateMoment: return fixedUpdate_;
        case kUpdateMoment: return update_;
        case kAnimatorStepMoment: return animatorStep_;
        case kApplicationMoment: return application_;
        default: return none_;
    }
}

}  // namespace cf
