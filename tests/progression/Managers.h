#pragma once
// The boot path's managers with no scene around them, as the boot scene and
// the menu hold them; and the store of two copies of the game on one folder.
#include <functional>

#include "../play/PlayScene.h"
#include "language/Languages.h"
#include "platform/store/SettingsStore.h"
#include "progression/levelNotifics.h"

namespace cf::test {

class Managers {
public:
    // `prepare` runs on the bare engine first (to give it a store).
    explicit Managers(const std::function<void(Engine&)>& prepare = {}) {
        engine.seed(1);
        if (prepare) prepare(engine);
        makeManagers(engine, CUBEFILL_SOURCE_CONTENT, makeRegistry());
    }

    Engine engine;

    achievmentsManager& missions() const { return missionsOf(engine); }
    levelNotifics& panel() const { return *missions().LevelNotifics; }
    void frames(int n) { runFrames(engine, n); }
    void seconds(double s) { runSeconds(engine, s); }
};

// Sets the launch's language and has the missions read it, as the menu does.
inline void speak(Engine& engine, int language) {
    engine.findWithTag("language")->getComponent<Languages>()->currentLanguage = language;
    missionsOf(engine).refreshLanguage();
}

}  // namespace cf::test
