#include "game/GameComponents.h"

#include "audio/SoundManager.h"
#include "language/Languages.h"
#include "language/language_scene.h"
#include "language/textTranslator.h"
#include "play/CubeManager.h"
#include "play/gameManager.h"
#include "play/lineManager.h"
#include "play/pauseSystem.h"
#include "play/selectorManager.h"
#include "progression/achievmentsManager.h"
#include "rewards/timeManager.h"
#include "services/Counter.h"
#include "services/playServices.h"
#include "shell/ShellComponents.h"

namespace cf::game {

void registerGameComponents(ComponentRegistry& r) {
    // The play field.
    r.add<gameManager>();
    r.add<CubeManager>();
    r.add<selectorManager>();
    r.add<lineManager>();
    r.add<pauseSystem>();
    // The managers that live across scenes.
    r.add<Languages>();
    r.add<SoundManager>();
    r.add<achievmentsManager>();
    r.add<timeManager>();
    r.add<Counter>();
    r.add<playServices>();
    // Language: the chooser and the translated labels.
    r.add<language_scene>();
    r.add<textTranslator>();
    // The boot path, scene changes and the small visual components.
    registerShellComponents(r);
}

}  // namespace cf::game
