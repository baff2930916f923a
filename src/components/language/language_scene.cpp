/*
 * Applies a language choice from either button and then leaves the scene. A press goes through one
 * common routine that stores the index on the tagged holder, rewrites the visible translated
 * labels, and then moves the two animators between their states. The labels read the index back
 * from the holder, so storing has to come before refreshing. Done fades to the next scene when a
 * fade component is there and loads it directly otherwise.
 */
#include "language/language_scene.h"

#include "audio/SoundManager.h"
#include "language/Languages.h"
#include "language/textTranslator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "shell/fadeManager.h"

namespace cf::game {

namespace {
constexpr const char* kAfterChoosing = "Starter";

// Null both for an empty reference and for an object without the component, so callers need a
// single test.
template <class T>
T* componentOn(const ObjectRef& o) {
    GameObject* obj = o.get();
    return obj ? obj->getComponent<T>() : nullptr;
}
}  // namespace

void language_scene::fields(Binder& b) {
    b.field("italianAnim", italianAnim);
    b.field("englishAnim", englishAnim);
    b.field("done", done);
    b.field("tx_done", tx_done);
    b.field("tx_title", tx_title);
    b.field("fade", fade);
    b.field("languageSelector", languageSelector);
    b.field("italianSelected", italianSelected);
    b.field("englishSelected", englishSelected);
    b.field("unSet", unSet);
    b.field("Set", Set);
}

void language_scene::methods(Methods& m) {
    m.method("bt_italian", &language_scene::bt_italian);
    m.method("bt_english", &language_scene::bt_english);
    m.method("bt_done", &language_scene::bt_done);
    m.method("assignLanguage", &language_scene::assignLanguage);
    m.method("refreshObjects", &language_scene::refreshObjects);
}

// Replaces whatever the scene data put in the field with the holder found by its tag.
void language_scene::start() { languageSelector = engine().findWithTag("language"); }

void language_scene::bt_italian() {
    playClick(engine());
    choose(kItalian, italianAnim.get(), italianSelected, englishAnim.get(), englishSelected);
}

void language_scene::bt_english() {
    playClick(engine());
    choose(kEnglish, englishAnim.get(), englishSelected, italianAnim.get(), italianSelected);
}

// The two buttons pass the same arguments in swapped roles, and the flags come by reference so the
// state lands in the right field. Italian first: it gets "set" and English gets nothing, as it was
// not selected. English next: Italian gets "not", English gets "set", and the flags swap.
void language_scene::choose(int language, Animator* chosen, bool& chosenSelected, Animator* other,
                            bool& otherSelected) {
    assignLanguage(language);
    refreshObjects();
    if (otherSelected && other) other->setTrigger(unSet);
    // Pressing the shown choice again plays its "set" again, never "not".
    if (chosen) chosen->setTrigger(Set);
    chosenSelected = true;
    otherSelected = false;
}

void language_scene::bt_done() {
    playClick(engine());
    if (auto* f = componentOn<fadeManager>(fade)) f->loadWithFade(kAfterChoosing);
    else engine().loadScene(kAfterChoosing);
}

void language_scene::assignLanguage(int language) {
    if (auto* holder = componentOn<Languages>(languageSelector)) holder->setLanguage(language);
}

void language_scene::refreshObjects() {
    if (GameObject* d = done.get()) d->setActive(true);
    if (auto* t = componentOn<textTranslator>(tx_done)) t->refreshLanguage();
    // The title looks up its holder and label afresh before each refresh, even if it had done so
    // earlier.
    if (auto* t = componentOn<textTranslator>(tx_title)) {
        t->initialize();
        t->refreshLanguage();
    }
    // Any other translated label of the chooser's scene (the hint under the title)
    // follows the choice as well.
    GameObject* doneLabel = tx_done.get();
    GameObject* title = tx_title.get();
    // Leaves out the two labels refreshed above, objects kept across scenes and objects not active
    // in the hierarchy.
    for (GameObject* o : engine().allObjects()) {
        if (o == doneLabel || o == title || o->isKept() || !o->activeInHierarchy()) continue;
        if (auto* t = o->getComponent<textTranslator>()) t->refreshLanguage();
    }
}

}  // namespace cf::game
