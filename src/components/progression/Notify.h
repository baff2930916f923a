#pragma once
#include <string>

#include "platform/Binder.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Animator;
class Image;
class Label;
}  // namespace cf

namespace cf::game {

// A notification card. In the run a small card shows only the event's icon
// and holds its texts; at game over an advanced card shows all three, and
// its button closes it.
class Notify : public Component {
    CF_COMPONENT(Notify)
    Ref<Image> icon;
    std::string description;  // already in lower case
    std::string title;        // already in upper case
    Ref<Label> tx_description;
    Ref<Label> tx_title;
    Ref<Animator> anim;

    void fields(Binder& b) override;
    void methods(Methods& m) override;

    void assignData(SpriteRef img, std::string str_description, std::string str_title);
    void assignAdvancedData();
    // The card's button: plays the closing animation, whose end calls destroyThis.
    void nextNotify();
    void destroyThis();
};

}  // namespace cf::game
