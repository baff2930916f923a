#include "game/GameComponents.h"

#include "audio/SoundManager.h"
#include "language/Languages.h"
#include "language/clipTranslator.h"
#include "language/language_scene.h"
#include "language/textTranslator.h"
#include "play/CubeManager.h"
#include "play/Game_colorTransitions.h"
#include "play/animation_perfect.h"
#include "play/colorSymbol.h"
#include "play/gameManager.h"
#include "play/lineManager.h"
#include "play/pauseSystem.h"
#include "play/pointsToAdd.h"
#include "play/power_manager.h"
#include "play/selectorManager.h"
#include "progression/Notify.h"
#include "progression/achiCompleted.h"
#include "progression/achi_table.h"
#include "progression/achievmentPrefab.h"
#include "progression/achievmentsManager.h"
#include "progression/levelNotifics.h"
#include "progression/levelSlider.h"
#include "rewards/pointAnimation.h"
#include "rewards/timeManager.h"
#include "services/Counter.h"
#include "services/Rate_Manager.h"
#include "services/analytics_manager.h"
#include "services/playServices.h"
#include "services/socialSDK.h"
#include "shell/ShellComponents.h"
#include "tutorial/lightManager.h"
#include "tutorial/tutorialManager.h"
#include "tutorial/videoComponent.h"

namespace cf::game {

void registerGameComponents(ComponentRegistry& r) {
    // The play field.
    r.add<gameManager>();
    r.add<CubeManager>();
    r.add<selectorManager>();
    r.add<lineManager>();
    r.add<pauseSystem>();
    r.add<pointsToAdd>();
    r.add<Game_colorTransitions>();
    r.add<animation_perfect>();
    r.add<power_manager>();
    r.add<colorSymbol>();
    // Missions, points and level, and the cards that tell of them.
    r.add<Notify>();
    r.add<achiCompleted>();
    r.add<levelSlider>();
    // The missions board of the menu.
    r.add<achievmentPrefab>();
    r.add<achi_table>();
    // The tutorial run and its slides.
    r.add<lightManager>();
    r.add<tutorialManager>();
    r.add<videoComponent>();
    // The managers that live across scenes.
    r.add<Languages>();
    r.add<SoundManager>();
    r.add<levelNotifics>();
    r.add<achievmentsManager>();
    r.add<timeManager>();
    r.add<Counter>();
    r.add<Rate_Manager>();
    r.add<playServices>();
    r.add<analytics_manager>();
    r.add<socialSDK>();
    // Daily rewards: the menu's animated items.
    r.add<pointAnimation>();
    // Language: the chooser and the translated labels.
    r.add<language_scene>();
    r.add<textTranslator>();
    r.add<clipTranslator>();
    // The boot path, scene changes and the small visual components.
    registerShellComponents(r);
}

}  // namespace cf::game
