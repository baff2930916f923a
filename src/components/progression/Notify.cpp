/*
 * Holds a notification's icon and texts and takes its card away. assignData shows the icon at once
 * but only stores the texts; assignAdvancedData copies them to the labels, so it has to run after
 * assignData.
 */
#include "progression/Notify.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"
#include "play/gameManager.h"

namespace cf::game {

void Notify::fields(Binder& b) {
    b.field("icon", icon);
    b.field("description", description);
    b.field("title", title);
    b.field("tx_description", tx_description);
    b.field("tx_title", tx_title);
    b.field("anim", anim);
}

void Notify::methods(Methods& m) {
    m.method("assignAdvancedData", &Notify::assignAdvancedData);
    m.method("nextNotify", &Notify::nextNotify);
    m.method("destroyThis", &Notify::destroyThis);
}

void Notify::assignData(SpriteRef img, std::string str_description, std::string str_title) {
    if (icon) icon->sprite = std::move(img);
    description = std::move(str_description);
    title = std::move(str_title);
}

void Notify::assignAdvancedData() {
    if (tx_description) tx_description->text = description;
    if (tx_title) tx_title->text = title;
}

void Notify::nextNotify() {
    if (anim) anim->setTrigger("destroy");
}

// Closing ends here, not in nextNotify, which only fires the trigger. The run is told through a
// static call that needs the engine but no reference to a gameManager.
void Notify::destroyThis() {
    engine().destroy(&gameObject());
    gameManager::nextNotify(engine());
}

}  // namespace cf::game
