/*
 * Fills a mission's detail card and closes it in two steps. exit plays the click and fires the
 * close trigger; disactive, called by name, switches off the stars and then the card, so that the
 * next assignTable starts with none lit.
 */
#include "progression/achi_table.h"

#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"

namespace cf::game {

void achi_table::fields(Binder& b) {
    b.field("title", title);
    b.field("titleShadow", titleShadow);
    b.field("description", description);
    b.field("level", level);
    b.field("reward", reward);
    b.field("icon", icon);
    b.field("star", star);
    b.field("anim", anim);
    b.field("soundMan", soundMan);
}

void achi_table::methods(Methods& m) {
    m.method("exit", &achi_table::exit);
    m.method("disactive", &achi_table::disactive);
}

void achi_table::awake() {
    // Without an object tagged "song" soundMan is null, and exit closes the card without a click.
    GameObject* music = engine().findWithTag("song");
    soundMan = music ? music->getComponent<SoundManager>() : nullptr;
}

void achi_table::assignTable(const std::string& titolo, const std::string& descrizione, int difficoltà, int premio,
                             int livello, const SpriteRef& icona) {
    if (title) title->text = titolo;
    if (titleShadow) titleShadow->text = titolo;
    if (description) description->text = descrizione;
    if (level) level->text = std::to_string(livello);
    if (reward) reward->text = std::to_string(premio);
    if (icon) icon->sprite = icona;
    // Stars are only switched on here; switching them off is left to disactive. A difficulty of 2
    // lights the first two, and one above the list's size stops at the last star.
    for (int i = 0; i < difficoltà && size_t(i) < star.size(); ++i)
        if (GameObject* s = star[size_t(i)].get()) s->setActive(true);
}

void achi_table::exit() {
    if (soundMan) soundMan->PlaySFX(kClickSound, false);
    if (anim) anim->setTrigger("close");
}

void achi_table::disactive() {
    for (auto& s : star)
        if (s) s->setActive(false);
    gameObject().setActive(false);
}

}  // namespace cf::game
