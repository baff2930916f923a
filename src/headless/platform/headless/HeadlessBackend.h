#pragma once
#include <string>

#include "platform/Backend.h"

namespace cf {

// No window and no devices: a virtual clock that advances a fixed step per
// frame, as fast as the machine runs. Input comes from the scenario script;
// screenshots are drawn in software, with no display.
class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(std::string contentDir, double frameStep = 1.0 / 60.0)
        : contentDir_(std::move(contentDir)), frameStep_(frameStep) {}

    void pollInput(Engine&) override {}
    FrameDelta nextFrameDelta(Engine&) override { return {0, frameStep_}; }
    void draw(Engine&) override {}
    bool screenshot(Engine& engine, const std::string& path, std::string& error) override;

private:
    std::string contentDir_;
    double frameStep_;
};

}  // namespace cf
