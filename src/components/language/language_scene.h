#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Animator;
}  // namespace cf

namespace cf::game {

// The language chooser: two choice buttons, and a Done button that appears
// after the first choice and goes back through "Starter" to the menu.
class language_scene : public Component {
    CF_COMPONENT(language_scene)
    Ref<Animator> italianAnim;
    Ref<Animator> englishAnim;
    ObjectRef done;
    ObjectRef tx_done;
    ObjectRef tx_title;
    ObjectRef fade;
    ObjectRef languageSelector;
    bool italianSelected = false;
    bool englishSelected = false;
    std::string unSet = "not";
    std::string Set = "set";

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void start() override;

    void bt_italian();
    void bt_english();
    void bt_done();
    // Sets and stores the language on the holder.
    void assignLanguage(int language);
    // Shows Done and the labels in the chosen language.
    void refreshObjects();

private:
    // One choice: `chosen` gets "set", `other` "not" when it showed the choice.
    void choose(int language, Animator* chosen, bool& chosenSelected, Animator* other, bool& otherSelected);
};

}  // namespace cf::game
