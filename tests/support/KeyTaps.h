#pragma once
// Keys tapped as the devices would feed them: each goes down in the next
// frame's input and up in the one after.
#include <string>
#include <vector>

#include "platform/Engine.h"

namespace cf::test {

class KeyTaps {
public:
    void tap(const std::string& name) { down_.push_back(name); }
    // From a frame hook's afterInput().
    void feed(Engine& e) {
        for (auto& k : up_) e.input().keyUp(k);
        up_ = std::move(down_);
        down_.clear();
        for (auto& k : up_) e.input().keyDown(k);
    }

    // A key waits to go down or up.
    bool pending() const { return !down_.empty() || !up_.empty(); }

private:
    std::vector<std::string> down_, up_;
};

}  // namespace cf::test
