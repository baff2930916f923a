#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>

#include "platform/Math.h"

namespace cf {

class Component;
class Engine;
class GameObject;

// Trigger contacts: each new overlap of two areas is reported once, to every
// component of both objects, until the two separate again.
class TriggerWorld {
public:
    void step(Engine& engine);
    size_t contactCount() const { return contacts_.size(); }
    // Every area lies where the last step found it: the next step would
    // report nothing.
    bool stillSinceStep(Engine& engine) const;

private:
    struct Area {
        GameObject* obj;
        uint64_t key;
        Vec2 mn, mx;
        bool operator==(const Area& o) const {
            return key == o.key && mn.x == o.mn.x && mn.y == o.mn.y && mx.x == o.mx.x && mx.y == o.mx.y;
        }
    };
    // Where the trigger area `c` lies now.
    static Area areaOf(Component& c);

    std::set<std::pair<uint64_t, uint64_t>> contacts_;
    std::vector<Area> stepped_;  // the areas as the last step found them
};

}  // namespace cf
