#pragma once
#include <functional>
#include <string>

#include "platform/Backend.h"

namespace cf {

// No window and no devices: a virtual clock that advances a fixed step per
// frame, as fast as the machine runs. Input comes from the scenario script.
class HeadlessBackend : public Backend {
public:
    using Screenshotter = std::function<bool(Engine&, const std::string& path, std::string& error)>;

    explicit HeadlessBackend(double frameStep = 1.0 / 60.0) : frameStep_(frameStep) {}
    void setScreenshotter(Screenshotter s) { screenshotter_ = std::move(s); }

    void pollInput(Engine&) override {}
    double nextFrameDelta(Engine&) override { return frameStep_; }
    void draw(Engine&) override {}
    bool screenshot(Engine& engine, const std::string& path, std::string& error) override {
        if (!screenshotter_) {
            error = "this build cannot draw without a window";
            return false;
        }
        return screenshotter_(engine, path, error);
    }

private:
    double frameStep_;
    Screenshotter screenshotter_;
};

}  // namespace cf
