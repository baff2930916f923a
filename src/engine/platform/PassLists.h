#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cf {

class Component;
class GameObject;

// What each pass of the frame walks: per moment, the components whose class
// overrides it, on active objects that are not being destroyed, in lookup
// order (kept objects first, depth first, components in order); the first
// trigger area of each such object; and the objects the pointer can hit, in
// draw order. Rebuilt from the hierarchy only after something structural
// changed (an object or component added or removed, activation, parent or
// sibling order), so a frame in which nothing did walks only what takes part.
//
// The lists hold plain pointers: they are valid until the next change, and
// every change (freeing an object among them) marks them stale first.
class PassLists {
public:
    // A component role that is not a moment: the object's trigger area.
    static constexpr unsigned kTriggerAreaRole = 1u << 8;

    void changed() {
        stale_ = true;
        ++version_;
    }
    // Grows on every structural change.
    uint64_t version() const { return version_; }

    // Rebuilds when stale; `kept` and `scene` are the two sets of roots.
    void refresh(const std::vector<GameObject*>& kept, const std::vector<GameObject*>& scene);

    const std::vector<Component*>& taking(unsigned moment) const;
    const std::vector<Component*>& triggerAreas() const { return triggerAreas_; }
    // Objects with a graphic the pointer hits (an enabled one whose
    // hitsPointer() held when the lists were made), bottom first.
    const std::vector<GameObject*>& pointerTargets() const { return pointerTargets_; }
    // The pointer targets and every object above them: what places them.
    const std::vector<GameObject*>& pointerLayout() const { return pointerLayout_; }
    // False when a graphic was enabled, disabled or made to take the pointer
    // or not since the lists were made (fields nobody reports): the lists
    // must be made anew before the pointer targets are used.
    bool pointerFlagsHold() const;

private:
    void walk(GameObject* obj, std::vector<GameObject*>& targets);

    bool stale_ = true;
    uint64_t version_ = 0;
    std::vector<Component*> fixedUpdate_, update_, animatorStep_, application_, none_;
    std::vector<Component*> triggerAreas_;
    struct PointerGraphic {
        const Component* graphic;
        bool hits;
    };
    std::vector<PointerGraphic> pointerGraphics_;
    std::vector<GameObject*> pointerTargets_, keptTargets_, pointerLayout_;
    std::vector<GameObject*> path_;  // the walk's ancestors
    size_t pathInLayout_ = 0;        // how many of them pointerLayout_ holds
};

}  // namespace cf
