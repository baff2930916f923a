// Notification cards: small cards in the run, the stack of advanced cards at
// game over with its counter, closed one by one through each card's button.
#include <gtest/gtest.h>

#include "Managers.h"
#include "platform/ui/Button.h"
#include "progression/Notify.h"

using namespace cf;
using namespace cf::test;

namespace {

// Plays runs through notifications raised during play, the loss that turns them into a stack, and
// the closing of that stack. The helpers read the stack from the children of panelAdvancedNotify
// that are not being destroyed, in child order, so index 0 is the card expected in front. Each
// test runs one frame after building its scene and another after lose() before it reads the stack.
std::vector<GameObject*> advancedCards(const gameManager& gm) {
    std::vector<GameObject*> cards;
    for (GameObject* o : gm.panelAdvancedNotify->children())
        if (!o->isDestroying()) cards.push_back(o);
    return cards;
}

std::vector<bool> shown(const std::vector<GameObject*>& cards) {
    std::vector<bool> v;
    for (GameObject* c : cards) v.push_back(c->activeSelf());
    return v;
}

// The card's own button, as the player presses it; its closing animation
// ends the card.
void closeFront(PlayScene& s) {
    GameObject* front = nullptr;
    for (GameObject* c : advancedCards(s.gm()))
        if (c->activeSelf()) front = c;
    // A fatal assertion leaves only this helper, so with no active card the click is skipped and
    // the caller's own checks carry on.
    ASSERT_NE(front, nullptr);
    front->find("Card/Close")->getComponent<Button>()->click();
    // Callers count the cards straight afterwards, so this wait has to outlast the closing
    // animation.
    s.seconds(0.4);
}

}  // namespace

TEST(CardStack, ShowsOneCardAtATimeWithACounterOfTheOthers) {
    // One card needs no counter, two lose it after the first close, and three also show it
    // counting down.
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        PlayScene s;
        gameManager& gm = s.gm();
        s.frames(1);
        for (int i = 0; i < n; ++i)
            gm.notify(SpriteRef{{"images/star.png"}}, "Card " + std::to_string(i), "Title " + std::to_string(i));
        ASSERT_EQ(s.engine.findGameObjectsWithTag("notify").size(), size_t(n));
        gm.lose();
        s.frames(1);
        EXPECT_TRUE(s.engine.findGameObjectsWithTag("notify").empty());

        std::vector<GameObject*> cards = advancedCards(gm);
        ASSERT_EQ(cards.size(), size_t(n));
        std::vector<bool> expected(size_t(n), false);
        expected[0] = true;
        EXPECT_EQ(shown(cards), expected);
        for (int i = 0; i < n; ++i) {
            const Notify& card = *cards[size_t(i)]->getComponent<Notify>();
            // Descriptions come out in lower case and titles in upper case, whatever case notify()
            // was given.
            EXPECT_EQ(card.tx_description->text, "card " + std::to_string(i));
            EXPECT_EQ(card.tx_title->text, "TITLE " + std::to_string(i));
        }
        EXPECT_EQ(gm.numberNotifics->activeSelf(), n > 1);
        if (n > 1) {
            EXPECT_EQ(gm.txNumberNotifics->text, std::to_string(n - 1));
        }

        for (int closed = 1; closed <= n; ++closed) {
            closeFront(s);
            cards = advancedCards(gm);
            ASSERT_EQ(cards.size(), size_t(n - closed));
            if (!cards.empty()) {
                EXPECT_TRUE(cards[0]->activeSelf());
                // For n = 3 the text reads 1 after the first close and 0 after the second, when
                // the counter itself is already hidden.
                EXPECT_EQ(gm.txNumberNotifics->text, std::to_string(n - closed - 1));
            }
            EXPECT_EQ(gm.numberNotifics->activeSelf(), n - closed > 1);
        }
        EXPECT_EQ(s.engine.logLines().back(), "showed" + std::to_string(n) + ", tot" + std::to_string(n));
    }
}

TEST(CardStack, AMissionLevelAndARecordInOneRunGiveTwoCardsOfTheirOwn) {
    PlayScene s(1, CUBEFILL_SOURCE_CONTENT, [](Engine& e) {
        // A stored record of 1 is beaten by the second point only, and thresholds of 1 and 2 let
        // the value 1 set below reach just the first level.
        e.store().setInt("record", 1);
        missionsOf(e).allAchievments[5].valoreRichiesto = {1, 2};
    });
    gameManager& gm = s.gm();
    s.frames(1);
    missionsOf(s.engine).setAchievment(5, 1);
    gm.addPoints(1);
    gm.addPoints(1);  // 2 > 1: the record notice
    gm.lose();
    s.frames(1);
    std::vector<GameObject*> cards = advancedCards(gm);
    ASSERT_EQ(cards.size(), 2u);
    // The cards stand in the order of their events: the mission was reached before the record
    // fell.
    const Notify& mission = *cards[0]->getComponent<Notify>();
    const Notify& record = *cards[1]->getComponent<Notify>();
    EXPECT_EQ(mission.icon->sprite.path, "images/icon_gift.png");
    EXPECT_EQ(mission.tx_title->text, "ACHIEVMENT UNLOCKED");
    EXPECT_EQ(mission.tx_description->text, "mystery hunter 0, +100points");
    EXPECT_EQ(record.icon->sprite.path, "images/icon_trophy.png");
    EXPECT_EQ(record.tx_title->text, "AMAZING!");
    EXPECT_EQ(record.tx_description->text, "this is a brand new record");
}

TEST(CardStack, ARunWithoutEventsBuildsNoStack) {
    PlayScene s;
    s.frames(1);
    s.gm().lose();
    s.frames(1);
    EXPECT_TRUE(advancedCards(s.gm()).empty());
    EXPECT_FALSE(s.gm().numberNotifics->activeSelf());
    EXPECT_EQ(s.gm().shared().total, 0);
}
