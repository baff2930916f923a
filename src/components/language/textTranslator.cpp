/*
 * Writes one text of a translated pair into the label beside it. Setup finds the language holder
 * and the label; each refresh then copies the holder's index and rebuilds the text from the pair.
 * Awake does both unless playOnAwake is off, in which case the label stays as it is until another
 * component calls for a refresh.
 */
#include "language/textTranslator.h"

#include "language/KeyLabels.h"
#include "language/Languages.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"

namespace cf::game {

void textTranslator::fields(Binder& b) {
    b.field("stringTesto", stringTesto);
    b.field("playOnAwake", playOnAwake);
    b.field("languageSelector", languageSelector);
    b.field("txTesto", txTesto);
    b.field("language", language);
}

void textTranslator::methods(Methods& m) {
    m.method("initialize", &textTranslator::initialize);
    m.method("refreshLanguage", &textTranslator::refreshLanguage);
}

// Returns the first problem found, or an empty string when both texts are filled in and name known
// keys.
std::string textTranslator::validate() const {
    if (stringTesto[0].empty() || stringTesto[1].empty()) return "stringTesto needs the English and the Italian text";
    for (const std::string& text : stringTesto)
        if (std::string key = unknownKeyLabel(text); !key.empty())
            return "stringTesto names a key the game does not know: {key:" + key + "}";
    return {};
}

void textTranslator::awake() {
    if (!playOnAwake) return;
    initialize();
    refreshLanguage();
}

void textTranslator::initialize() {
    languageSelector = engine().findWithTag("language");
    txTesto = gameObject().getComponent<Label>();
    initialized_ = true;
}

void textTranslator::refreshLanguage() {
    if (!initialized_) initialize();
    // Without a holder (a scene opened on its own) the label keeps the
    // language it last showed.
    if (GameObject* holder = languageSelector.get())
        if (auto* languages = holder->getComponent<Languages>()) language = languages->currentLanguage;
    // Key names are filled in on the way to the label, so the pair keeps its "{key:...}" marks and
    // each refresh starts from them.
    if (Label* label = txTesto.get()) label->text = withKeyLabels(inLanguage(stringTesto, language), engine().input());
}

}  // namespace cf::game
