// The run's notification cards: small cards posted during the run, turned
// at game over into a stack of advanced cards that the player closes one by
// one, with a counter of the cards still waiting.
#include "language/TextCase.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "play/gameManager.h"
#include "progression/Notify.h"

namespace cf::game {

namespace {
const char* const kSmallCardTag = "notify";

// Null means no card to fill: either nothing was instantiated, or the copy carries no Notify,
// which is logged under the template's field name.
Notify* copyCard(gameManager& self, const TemplateRef& card, const ObjectRef& parent, const char* field) {
    GameObject* copy = self.engine().instantiate(card, parent.get());
    Notify* n = copy ? copy->getComponent<Notify>() : nullptr;
    if (copy && !n) self.engine().log("gameManager: the " + std::string(field) + " template makes no Notify");
    return n;
}
}  // namespace

void gameManager::notify(SpriteRef icon, std::string description, std::string title) {
    if (Notify* card = copyCard(*this, notify_prefab, panelNotify, "notify_prefab"))
        card->assignData(std::move(icon), toLowerText(description), toUpperText(title));
}

void gameManager::setAdvancedNotify() {
    gameManagerShared& s = shared();
    const std::vector<GameObject*> small = engine().findGameObjectsWithTag(kSmallCardTag);
    s.total = int(small.size());
    // The first card is open from the start, so the counter shows only those behind it: three
    // cards give "2". With one card or none the counter is left untouched.
    if (s.total > 1) {
        if (numberNotifics) numberNotifics->setActive(true);
        if (txNumberNotifics) txNumberNotifics->text = std::to_string(s.total - 1);
    }
    for (size_t i = 0; i < small.size(); ++i) {
        GameObject* copy = engine().instantiate(advancedNotify_prefab, panelAdvancedNotify.get());
        if (!copy) continue;
        allNotify.push_back(copy);
        // The small cards are the source of the icon and texts, so they are destroyed only after
        // this loop.
        const Notify* from = small[i]->getComponent<Notify>();
        if (Notify* card = copy->getComponent<Notify>(); card && from) {
            card->assignData(from->icon ? from->icon->sprite : SpriteRef{}, from->description, from->title);
            card->assignAdvancedData();
        }
        // Only the first stays visible; nextNotify activates the others in turn.
        if (i > 0) copy->setActive(false);
    }
    // nextNotify works from the shared state alone, so the list and both counter references are
    // handed over here.
    s.allNotifyStatic = allNotify;
    s.tx_staticNumber = txNumberNotifics;
    s.staticNumber = numberNotifics;
    deleteSmallNotify(small);
    s.showed = 0;
}

void gameManager::deleteSmallNotify(const std::vector<GameObject*>& dest) {
    for (GameObject* card : dest) engine().destroy(card);
}

// With a total of 3, the first call shows index 1 and writes "1", the second shows index 2 and
// hides the counter at "0", and the third returns early.
void gameManager::nextNotify(Engine& engine) {
    gameManagerShared& s = engine.shared<gameManagerShared>();
    s.showed += 1;
    engine.log("showed" + std::to_string(s.showed) + ", tot" + std::to_string(s.total));
    if (s.showed >= s.total) return;
    // total counts the small cards, but the list holds only the copies that were made, so it can
    // be shorter.
    if (size_t(s.showed) < s.allNotifyStatic.size())
        if (const ObjectRef& next = s.allNotifyStatic[size_t(s.showed)]) next->setActive(true);
    const std::string waiting = std::to_string(s.total - s.showed - 1);
    if (s.tx_staticNumber) s.tx_staticNumber->text = waiting;
    if (waiting == "0" && s.staticNumber) s.staticNumber->setActive(false);
}

}  // namespace cf::game
