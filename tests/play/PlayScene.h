#pragma once
// The game scene as a launch plays it: the boot path's managers made from
// their templates, then "Game" loaded from the content folder, on a seeded
// random source and the virtual clock.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../support/Frames.h"
#include "app/Wiring.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ContentScenes.h"
#include "platform/content/ContentTemplate.h"
#include "platform/ui/Graphic.h"
#include "play/CubeManager.h"
#include "play/gameManager.h"
#include "play/selectorManager.h"
#include "progression/achievmentsManager.h"

namespace cf::test {

using namespace cf::game;

inline const std::vector<std::string>& managerTemplates() {
    static const std::vector<std::string> names = {"Languages",   "SoundManager", "levelNotifics", "achievmentsManager",
                                                   "timeManager", "fpsCounter",   "Counter",       "playServices"};
    return names;
}

// The managers of the boot path, made from their templates in boot order.
inline void makeManagers(Engine& engine, const std::filesystem::path& content,
                         const std::shared_ptr<const ComponentRegistry>& registry) {
    for (const auto& name : managerTemplates())
        engine.instantiate(loadTemplate(content, registry, "templates/managers/" + name + ".json"), nullptr);
}

inline achievmentsManager& missionsOf(const Engine& engine) {
    return *engine.findWithTag("achievment")->getComponent<achievmentsManager>();
}

class PlayScene {
public:
    // `beforeLoad` may change the managers before the game scene is made.
    explicit PlayScene(uint64_t seed = 1, std::filesystem::path content = CUBEFILL_SOURCE_CONTENT,
                       const std::function<void(Engine&)>& beforeLoad = {}, Screen screen = {540, 960})
        : content_(std::move(content)) {
        engine.screen() = screen;
        engine.seed(seed);
        auto registry = makeRegistry();
        makeManagers(engine, content_, registry);
        if (beforeLoad) beforeLoad(engine);
        engine.setScenes(std::make_shared<ContentScenes>(
            content_, registry, std::vector<ContentScenes::Entry>{{"Game", "scenes/Game.json"}}));
        engine.loadSceneNow("Game");
    }

    Engine engine;

    gameManager& gm() const {
        GameObject* m = engine.findWithTag("manager");
        return *m->getComponent<gameManager>();
    }
    selectorManager& selector() const { return *gm().selector; }
    GameObject& limit() const { return *engine.findWithTag("limit"); }

    void frames(int n) { runFrames(engine, n); }
    void seconds(double s) { runSeconds(engine, s); }
    // Frames until `done` holds (at most `limit` seconds); false if it never did.
    bool until(const std::function<bool()>& done, double limitSeconds = 60) {
        return runUntil(engine, done, limitSeconds);
    }

    // What the pad does to the target on a right fill: each missing cell is
    // shown in the selected colour, then the cube checks itself.
    static void fillAll(CubeManager& c, Color colour) {
        for (int i : c.mancanti) {
            GameObject* cell = c.Cubes[size_t(i)].get();
            if (auto* img = cell->getComponent<Image>()) img->color = colour;
            cell->setActive(true);
        }
        c.winCheck();
    }
    void clearTarget() {
        CubeManager* t = gm().currentCubeManager.get();
        fillAll(*t, Color(gm().color[1]));
    }
    // Clears the target as a perfect: all nine cells in one colour.
    void clearAsPerfect() {
        CubeManager& c = *gm().currentCubeManager;
        const Color one(gm().color[size_t(c.cube_colorStatment)]);
        for (auto& cell : c.Cubes) cell->getComponent<Image>()->color = one;
        fillAll(c, one);
    }
    // Frames until the next cube is the target and stands still; false if
    // none came within five seconds.
    bool untilNextTarget() {
        return until(
            [this] {
                CubeManager* t = gm().currentCubeManager.get();
                return t && !t->isAnimating;
            },
            5);
    }

private:
    std::filesystem::path content_;
};

}  // namespace cf::test
