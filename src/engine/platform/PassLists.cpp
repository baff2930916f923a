#include "platform/PassLists.h"

#include "platform/GameObject.h"

namespace cf {

void PassLists::refresh(const std::vector<GameObject*>& kept, const std::vector<GameObject*>& scene) {
    if (!stale_) return;
    stale_ = false;
    fixedUpdate_.clear();
    update_.clear();
    animatorStep_.clear();
    application_.clear();
    triggerAreas_.clear();
    pointerGraphics_.clear();
    pointerTargets_.clear();
    keptTargets_.clear();
    pointerLayout_.clear();
    path_.clear();
    pathInLayout_ = 0;
    for (GameObject* r : kept) walk(r, keptTargets_);
    for (GameObject* r : scene) walk(r, pointerTargets_);
    // Drawn last, the kept objects lie on top.
    pointerTargets_.insert(pointerTargets_.end(), keptTargets_.begin(), keptTargets_.end());
}

void PassLists::walk(GameObject* obj, std::vector<GameObject*>& targets) {
    // An inactive or dying object's children are inactive or dying too.
    if (!obj->activeInHierarchy() || obj->isDestroying()) return;
    bool target = false, area = false;
    for (auto& owned : obj->components()) {
        Component* c = owned.get();
        const unsigned m = c->moments_;
        if (m & kFixedUpdateMoment) fixedUpdate_.push_back(c);
        if (m & kUpdateMoment) update_.push_back(c);
        if (m & kAnimatorStepMoment) animatorStep_.push_back(c);
        if (m & kApplicationMoment) application_.push_back(c);
        if (m & kHitsPointerMoment) {
            const bool hits = c->enabled && c->hitsPointer();
            pointerGraphics_.push_back({c, hits});
            target = target || hits;
        }
        // Only an object's first trigger area counts.
        if ((m & kTriggerAreaRole) && !area) {
            area = true;
            triggerAreas_.push_back(c);
        }
    }
    if (target) {
        targets.push_back(obj);
        pointerLayout_.insert(pointerLayout_.end(), path_.begin() + long(pathInLayout_), path_.end());
        pointerLayout_.push_back(obj);
        pathInLayout_ = path_.size() + 1;
    }
    path_.push_back(obj);
    for (GameObject* child : obj->children()) walk(child, targets);
    path_.pop_back();
    if (pathInLayout_ > path_.size()) pathInLayout_ = path_.size();
}

bool PassLists::pointerFlagsHold() const {
    for (const PointerGraphic& g : pointerGraphics_)
        if ((g.graphic->enabled && g.graphic->hitsPointer()) != g.hits) return false;
    return true;
}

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
