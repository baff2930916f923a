#pragma once
#include <cstddef>
#include <cstdint>
#include <set>
#include <utility>

namespace cf {

class Engine;

// Trigger contacts: each new overlap of two areas is reported once, to every
// component of both objects, until the two separate again.
class TriggerWorld {
public:
    void step(Engine& engine);
    size_t contactCount() const { return contacts_.size(); }

private:
    std::set<std::pair<uint64_t, uint64_t>> contacts_;
};

}  // namespace cf
