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
// trigger area of each such object; the objects the pointer can hit and the
// objects with a graphic, in draw order. Rebuilt from the hierarchy only
// after something structural changed (an object or component added or
// removed, activation, parent or sibling order), so a frame in which nothing
// did walks only what takes part.
//
// The lists hold plain pointers: they are valid until the next change, and
// every change (freeing an object among them) marks them stale first.
class PassLists {
public:
    // Component roles that are not moments: the object's trigger area; a
    // graphic, which the renderer draws.
    static constexpr unsigned kTriggerAreaRole = 1u << 8;
    static constexpr unsigned kGraphicRole = 1u << 9;

    // A graphic component, which the renderer draws.
    static bool isGraphic(const Component& c);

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
    const std::vector<GameObject*>& pointerTargets() const { return pointer_.inDrawOrder; }
    // The pointer targets and every object above them: what places them.
    const std::vector<GameObject*>& pointerLayout() const { return pointer_.placing; }
    // False when a graphic was enabled, disabled or made to take the pointer
    // or not since the lists were made (fields nobody reports): the lists
    // must be made anew before the pointer targets are used.
    bool pointerFlagsHold() const;
    // Objects with a graphic, in draw order (scene first, kept ones on top).
    const std::vector<GameObject*>& drawn() const { return drawn_.inDrawOrder; }
    // The drawn objects and every object above them.
    const std::vector<GameObject*>& drawnLayout() const { return drawn_.placing; }

private:
    // Objects picked during the walk, in draw order, and what places them.
    struct Picked {
        std::vector<GameObject*> inDrawOrder, kept, placing;
        size_t pathPlaced = 0;  // how many of the walk's ancestors `placing` holds
        void clear();
        void pick(GameObject* obj, const std::vector<GameObject*>& path, bool keptRoot);
        void leave(size_t depth) { pathPlaced = pathPlaced < depth ? pathPlaced : depth; }
        void finish();
    };
    void walk(GameObject* obj, bool keptRoot);

    bool stale_ = true;
    uint64_t version_ = 0;
    std::vector<Component*> fixedUpdate_, update_, animatorStep_, application_, none_;
    std::vector<Component*> triggerAreas_;
    struct PointerGraphic {
        const Component* graphic;
        bool hits;
    };
    std::vector<PointerGraphic> pointerGraphics_;
    Picked pointer_, drawn_;
    std::vector<GameObject*> path_;  // the walk's ancestors
};

}  // namespace cf
