#pragma once
#include <array>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Label;
}  // namespace cf

namespace cf::game {

// Gives the label on its own object the text of its pair in the current
// language. The texts are scene data, English first.
class textTranslator : public Component {
    CF_COMPONENT(textTranslator)
    std::array<std::string, 2> stringTesto;
    bool playOnAwake = true;
    ObjectRef languageSelector;
    Ref<Label> txTesto;
    int language = 0;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    std::string validate() const override;
    void awake() override;

    // Finds the language holder and this object's label.
    void initialize();
    // Shows the pair's text in the holder's language; initialises first when
    // nothing did yet, so a late caller never finds the label unset.
    void refreshLanguage();

private:
    bool initialized_ = false;
};

}  // namespace cf::game
