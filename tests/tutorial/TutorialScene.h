#pragma once
// The tutorial scene as a launch plays it: the boot path's managers made
// from their templates, then "Tutorial" loaded from the content folder (with
// "Game" beside it, which the tutorial opens at its end), on the virtual
// clock. Keys go in as the devices would feed them.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../play/PlayScene.h"
#include "../support/KeyTaps.h"
#include "platform/ui/Button.h"
#include "platform/ui/KeyboardFocus.h"
#include "tutorial/lightManager.h"

namespace cf::test {

class TutorialScene : public FrameHook {
public:
    explicit TutorialScene(std::filesystem::path content = CUBEFILL_SOURCE_CONTENT) {
        engine.screen() = {540, 960};
        engine.seed(1);
        auto registry = makeRegistry();
        makeManagers(engine, content, registry);
        engine.setScenes(std::make_shared<ContentScenes>(
            content, registry,
            std::vector<ContentScenes::Entry>{{"Tutorial", "scenes/Tutorial.json"}, {"Game", "scenes/Game.json"}}));
        engine.setFrameHook(this);
        engine.loadSceneNow("Tutorial");
    }
    ~TutorialScene() override { engine.setFrameHook(nullptr); }

    Engine engine;

    lightManager& lm() const { return *engine.findWithTag("manager")->getComponent<lightManager>(); }
    GameObject& at(const std::string& path) const { return *engine.findByPath(path); }
    std::string text(const std::string& path) const { return at(path).getComponent<Label>()->text; }
    std::string counter() const { return text("Canvas/TutorialInfo/Card/Steps"); }
    std::string description() const { return text("Canvas/TutorialInfo/Card/Description"); }
    bool infoShown() const { return at("Canvas/TutorialInfo").activeSelf(); }

    void frames(int n) { runFrames(engine, n); }
    void seconds(double s) { runSeconds(engine, s); }
    bool until(const std::function<bool()>& done, double limitSeconds = 10) {
        return runUntil(engine, done, limitSeconds);
    }

    // Each key goes down in the next frame and up in the one after.
    void key(const std::string& name) {
        taps_.tap(name);
        frames(1);
    }
    void keys(const std::vector<std::string>& names) {
        for (auto& k : names) key(k);
    }
    // The scene opens behind a fading cover: wait it out.
    void waitForTheFadeIn() {
        until(
            [this] {
                GameObject* cover = engine.findByPath("Fade/Cover");
                return !cover || !cover->activeInHierarchy();
            },
            2);
    }
    // Return on the info panel's button, then the panel's close.
    void next() {
        key("return");
        seconds(0.6);
    }

    void afterInput(Engine& e) override { taps_.feed(e); }

private:
    KeyTaps taps_;
};

}  // namespace cf::test
