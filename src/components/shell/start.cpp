#include "shell/start.h"

#include "platform/Engine.h"
#include "shell/KeepOnce.h"

namespace cf::game {

void Start::Load() {
    // The command line's scene is for the first pass only: the language
    // chooser comes back through here and must then reach the menu.
    auto& target = engine().shared<BootTarget>();
    std::string next = target.scene;
    target.scene = BootTarget{}.scene;
    engine().loadScene(next);
}

}  // namespace cf::game
