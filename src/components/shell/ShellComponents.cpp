/*
 * Registers the shell's components in the registry, which knows them from then on. The headers are
 * included here because add<T>() needs each class's full definition.
 */
#include "shell/ShellComponents.h"

#include "shell/Awake_scene.h"
#include "shell/GameUi.h"
#include "shell/MenuScript.h"
#include "shell/SafeArea.h"
#include "shell/VisualEffects.h"
#include "shell/dontDestry.h"
#include "shell/fadeManager.h"
#include "shell/fpsCounter.h"
#include "shell/menuStats.h"
#include "shell/settingState.h"
#include "shell/start.h"
#include "shell/symbolsSwitch.h"

namespace cf::game {

void registerShellComponents(ComponentRegistry& r) {
    r.add<Awake_scene>();
    r.add<Start>();
    r.add<fadeManager>();
    r.add<dontDestry>();
    r.add<GameUi>();
    r.add<MenuScript>();
    r.add<fpsCounter>();
    r.add<fpsTarget>();
    r.add<menuStats>();
    r.add<settingState>();
    r.add<symbolsSwitch>();
    r.add<SafeArea>();
    r.add<curvedText>();
    // The bases of these four, LinearGradient and CornersGradient, carry no CF_COMPONENT and are
    // not registered themselves.
    r.add<UIGradient>();
    r.add<UICornersGradient>();
    r.add<UITextGradient>();
    r.add<UITextCornersGradient>();
    r.add<SetDirty>();
}

}  // namespace cf::game
