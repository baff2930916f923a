/*
 * Flips the colour symbols with a click sound; a press is dropped while a MenuScript on the same
 * object is animating, and without one nothing holds it back.
 */
#include "shell/symbolsSwitch.h"

#include "audio/SoundManager.h"
#include "platform/GameObject.h"
#include "play/colorSymbol.h"
#include "shell/MenuScript.h"

namespace cf::game {

void symbolsSwitch::bt_symbols() {
    if (auto* menu = gameObject().getComponent<MenuScript>(); menu && menu->isAnimating) return;
    playClick(engine());
    setColourSymbols(engine(), !colourSymbolsOn(engine()));
}

}  // namespace cf::game
