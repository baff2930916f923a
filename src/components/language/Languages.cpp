/*
 * Settles which of two language indices the launch uses and keeps the store in step with it. On
 * awake a stored "0" or "1" is taken as it is; otherwise the device's language decides, through
 * the same setter the chooser uses, so that pick is stored too. Translated objects reach the
 * component through the lookup by tag and read its index directly.
 */
#include "language/Languages.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/services/Application.h"
#include "platform/store/SettingsStore.h"
#include "shell/KeepOnce.h"

namespace cf::game {

Languages* languageHolder(Engine& engine) {
    GameObject* holder = engine.findWithTag("language");
    return holder ? holder->getComponent<Languages>() : nullptr;
}

namespace {
constexpr const char* kLanguageKey = "Language";
}  // namespace

void Languages::fields(Binder& b) {
    b.field("currentLanguage", currentLanguage);
    // The shared state is null until awake fetches it, so before then this field is not offered.
    if (shared_) b.field("created", shared_->created);
}

void Languages::methods(Methods& m) {
    m.method("setLanguage", &Languages::setLanguage);
    m.method("assignLanguage", &Languages::assignLanguage);
}

void Languages::awake() {
    shared_ = &engine().shared<LanguagesShared>();
    keepOnce<LanguagesShared>(*this);
    const std::string stored = engine().store().getString(kLanguageKey);
    if (stored == "0" || stored == "1") {
        currentLanguage = stored == "1" ? kItalian : kEnglish;
        return;
    }
    // Nothing we ever wrote: choose again as on a first launch rather than
    // read a language that does not exist.
    if (!stored.empty())
        engine().log("stored Language \"" + stored + "\" is not 0 or 1; choosing from the device language");
    assignLanguage();
}

void Languages::setLanguage(int lan) {
    // Values other than 1 become English: 7 is stored as "0". The store thus gets just the two
    // strings awake accepts.
    currentLanguage = lan == kItalian ? kItalian : kEnglish;
    engine().store().setString(kLanguageKey, std::to_string(currentLanguage));
}

void Languages::assignLanguage() { setLanguage(engine().app().systemLanguage() == "Italian" ? kItalian : kEnglish); }

}  // namespace cf::game
