/*
 * Fills and opens the new-level panel, and closes it in two steps: newLevel_close triggers the
 * fade, then hideAfterClosing deactivates the panel after a wait. In between, isShowing is already
 * false while the panel is still active, and notifyNewLevel recognises a fading panel by that
 * pair.
 */
#include "progression/levelNotifics.h"

#include "language/Languages.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"
#include "shell/KeepOnce.h"

namespace cf::game {

namespace {
// If this were shorter than the animation, the panel would vanish in mid-fade.
constexpr float kCloseLength = 0.5f;  // the "close" animation
}

// Each pair holds English, then Italian. The pieces carry their own spaces, because the number is
// joined to them with none.
levelNotifics::levelNotifics()
    : newLevel_titleText{"NEW LEVEL!", "NUOVO LIVELLO!"},
      newLevel_desc1{"You have reached level ", "Hai raggiunto il livello "},
      newLevel_desc2{"Now you will earn points ", "Adesso guadagnerai punti "},
      newLevel_desc3{" times faster than level 1.", " volte più velocemente rispetto al livello 1."} {}

void levelNotifics::fields(Binder& b) {
    b.field("newLevel_anim", newLevel_anim);
    b.field("newLevel_Panel", newLevel_Panel);
    b.field("newLevel_level", newLevel_level);
    b.field("newLevel_description", newLevel_description);
    b.field("newLevel_title", newLevel_title);
    b.field("newLevel_titleText", newLevel_titleText);
    b.field("language", language);
    b.field("newLevel_desc1", newLevel_desc1);
    b.field("newLevel_desc2", newLevel_desc2);
    b.field("newLevel_desc3", newLevel_desc3);
    b.field("isShowing", isShowing);
    // shared_ is null until awake, so an earlier binding leaves this field out.
    if (shared_) b.field("created", shared_->created);
}

void levelNotifics::methods(Methods& m) { m.method("newLevel_close", &levelNotifics::newLevel_close); }

void levelNotifics::awake() {
    shared_ = &engine().shared<levelNotificsShared>();
    keepOnce<levelNotificsShared>(*this);
    if (const Languages* languages = languageHolder(engine())) language = languages->currentLanguage;
}

void levelNotifics::notifyNewLevel(int level, int puntiRichiesti) {
    (void)puntiRichiesti;
    // A level reached while the panel fades out brings it back.
    if (!isShowing && newLevel_Panel && newLevel_Panel->activeSelf()) {
        // The pending hide must be cancelled: with a close at 0 s and a new level at 0.3 s, it
        // would still switch the panel off at 0.5 s.
        stopAllSequences();
        if (newLevel_anim) newLevel_anim->setTrigger("open");
    }
    isShowing = true;
    if (newLevel_Panel) newLevel_Panel->setActive(true);
    const std::string n = std::to_string(level);
    if (newLevel_title) newLevel_title->text = inLanguage(newLevel_titleText, language);
    if (newLevel_level) newLevel_level->text = n;
    // The level also serves as the multiplier: level 3 reads "You have reached level 3." and then
    // "Now you will earn points 3 times faster than level 1."
    if (newLevel_description)
        newLevel_description->text = inLanguage(newLevel_desc1, language) + n + ".\n" +
                                     inLanguage(newLevel_desc2, language) + n + inLanguage(newLevel_desc3, language);
}

void levelNotifics::newLevel_close() {
    isShowing = false;
    if (newLevel_anim) newLevel_anim->setTrigger("close");
    startSequence(hideAfterClosing());
}

Sequence levelNotifics::hideAfterClosing() {
    co_await seconds(kCloseLength);
    if (newLevel_Panel) newLevel_Panel->setActive(false);
}

}  // namespace cf::game
