#pragma once
// The menu as a launch opens it: the whole scene list of the content folder,
// booted through the loading screen and "Starter", on the virtual clock.
// Keys go in as the devices would feed them.
#include <functional>
#include <string>
#include <vector>

#include "../support/Frames.h"
#include "../support/KeyTaps.h"
#include "app/Wiring.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/content/ContentScenes.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyboardFocus.h"
#include "progression/achievmentsManager.h"
#include "shell/MenuScript.h"

namespace cf::test {

using namespace cf::game;

class MenuScene : public FrameHook {
public:
    // `beforeBoot` may fill the store first (a finished tutorial, progress).
    explicit MenuScene(const std::function<void(Engine&)>& beforeBoot = {},
                       const std::string& content = CUBEFILL_SOURCE_CONTENT) {
        engine.deterministicLoads = true;
        engine.seed(1);
        // Songs play (silently) on the virtual clock, as in a headless launch.
        engine.provide<AudioDevice>(std::make_shared<VirtualAudioDevice>(content, [](const std::string&) {}));
        engine.setScenes(ContentScenes::open(content, makeRegistry()));
        if (beforeBoot) beforeBoot(engine);
        engine.setFrameHook(this);
        engine.loadSceneNow("Loading");
        frames(2);
    }
    ~MenuScene() override { engine.setFrameHook(nullptr); }

    Engine engine;

    MenuScript& menu() const { return *engine.findWithTag("menuu")->getComponent<MenuScript>(); }
    achievmentsManager& missions() const {
        return *engine.findWithTag("achievment")->getComponent<achievmentsManager>();
    }
    GameObject* at(const std::string& path) const { return engine.findByPath(path); }
    std::string text(const std::string& path) const { return at(path)->getComponent<Label>()->text; }
    bool shown(const std::string& path) const {
        GameObject* o = at(path);
        return o && o->activeInHierarchy();
    }
    std::string focused() const {
        GameObject* f = const_cast<Engine&>(engine).keyboardFocus().focused();
        return f ? f->path() : "";
    }
    void click(const std::string& path) { at(path)->getComponent<Button>()->click(); }

    void frames(int n) { runFrames(engine, n); }
    void seconds(double s) { runSeconds(engine, s); }
    // Each key goes down in the next frame and up in the one after.
    void key(const std::string& name) {
        taps_.tap(name);
        frames(1);
    }

    void afterInput(Engine& e) override { taps_.feed(e); }
    // Only the taps need frames: the menu's own wake shows through.
    Wake nextWake(const Engine&) const override { return taps_.pending() ? Wake::now() : Wake::never(); }

private:
    KeyTaps taps_;
};

// A store in which the tutorial run was finished once.
inline void tutorialDone(Engine& e) { e.store().setString("Tutorial", "true"); }

}  // namespace cf::test
