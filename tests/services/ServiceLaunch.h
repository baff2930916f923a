#pragma once
// A launch with the boot path's service managers made from their content
// templates, for the outside services' tests.
#include <memory>
#include <string>
#include <utility>

#include "../support/Frames.h"
#include "app/Wiring.h"
#include "platform/Engine.h"
#include "platform/content/ContentTemplate.h"

namespace cf::test {

class ServiceLaunch : public FrameHook {
public:
    ServiceLaunch() {
        engine.seed(1);
        engine.screen() = {540, 960};
        engine.setFrameHook(this);
    }
    Engine engine;
    std::shared_ptr<ComponentRegistry> registry = makeRegistry();

    TemplateRef content(const std::string& path) const { return loadTemplate(CUBEFILL_SOURCE_CONTENT, registry, path); }
    GameObject* make(const std::string& path) { return engine.instantiate(content(path), nullptr); }

    void frames(int n) { runFrames(engine, n); }
    void seconds(double s) { runSeconds(engine, s); }
    // A key goes down in one frame and up in the next, as a player taps it.
    void press(const std::string& key) {
        down_ = key;
        frames(1);
        up_ = key;
        frames(1);
    }

    void afterInput(Engine& e) override {
        if (!down_.empty()) e.input().keyDown(std::exchange(down_, {}));
        if (!up_.empty()) e.input().keyUp(std::exchange(up_, {}));
    }

private:
    std::string down_, up_;
};

// Reads what the scene's own key readers see in a frame.
class KeyProbe : public Component {
    CF_COMPONENT(KeyProbe)
    int escapes = 0, others = 0;
    void update() override {
        if (engine().input().getKeyDown("escape")) ++escapes;
        if (engine().input().getKeyDown("p") || engine().input().getKeyDown("return")) ++others;
    }
};

}  // namespace cf::test
