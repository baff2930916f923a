// The end of a run and the two panels over the field: the results (score
// count-up, stars, record and the buttons that leave) and the pause.
#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/services/Random.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Graphic.h"
#include "play/CountUp.h"
#include "play/gameManager.h"
#include "progression/achievmentsManager.h"
#include "services/Counter.h"
#include "services/playServices.h"
#include "shell/fadeManager.h"

namespace cf::game {

namespace {
constexpr int kCubesMission = 1;
constexpr float kCountUpDelay = 0.64f;
constexpr float kCountUpStep = 0.016666668f;
// Up to this score the count-up is not worth watching: the score shows at once.
constexpr int kCountUpFrom = 10;
constexpr float kClearFieldAfter = 0.7f;
// Once the field is cleared the heads-up labels read as at the start of a run.
const char* const kPointsAfterRun = "0";
const char* const kLivesAfterRun = "2";
constexpr int kGameSceneIndex = 2;

void setText(const Ref<Label>& label, std::string text) {
    if (label) label->text = std::move(text);
}
void trigger(const Ref<Animator>& anim, const char* name) {
    if (anim) anim->setTrigger(name);
}
}  // namespace

void gameManager::lose() {
    // Game over comes once: a wrong fill or a cube that arrives later
    // must not close the run a second time.
    if (!isPlaying || isDead) return;
    isPlaying = false;
    if (soundMan) soundMan->PlaySFX(kGameOverSound, true);
    if (managerAchievment) managerAchievment->setAchievment(kCubesMission, totalCubes);
    if (GameObject* counter = engine().findWithTag("counter"))
        if (auto* c = counter->getComponent<Counter>()) c->setPoint(points, haveToShowNotifics);
    // The player's points take the run's points before the level multiplies them.
    if (points >= 1) {
        if (managerAchievment) {
            managerAchievment->points += points;
            managerAchievment->savePoints();
            managerAchievment->checkLevel();
        }
        setText(earnedPoints, "+" + std::to_string(points));
    }
    points = points * level;
    analytics_end(points);
    setAdvancedNotify();
    startSequence(destroyPreviusSession());
    deleteLines();
    isDead = true;
    if (deadPanel) deadPanel->setActive(true);
    if (managerAchievment) managerAchievment->levelStuff(points > 0);
    if (death && !colorDeath.empty())
        death->color = Color(colorDeath[size_t(engine().random().range(0, int(colorDeath.size())))]);
    if (nPerfettiTotali != 0) {
        skills = nPerfetti / nPerfettiTotali * 100;
        stars();
    }
    if (record < points) {
        playServices::uploadScore(engine(), points);
        record = points;
        // Another running copy of the game may have stored a greater one since.
        engine().store().setIntIfGreater(kRecordKey, record);
    }
    setText(tx_record, "RECORD: " + std::to_string(record));
    startSequence(setPointText(points, scoredPoints, kCountUpDelay));
    trigger(deadAnim, "dead");
    if (haveToShowNotifics) {
        if (managerAchievment) managerAchievment->showNotifics();
        haveToShowNotifics = false;
    }
}

Sequence gameManager::destroyPreviusSession() {
    co_await seconds(kClearFieldAfter);
    for (GameObject* dropped : engine().findGameObjectsWithTag("cube")) engine().destroy(dropped);
    setText(tx_points, kPointsAfterRun);
    setText(tx_lives, kLivesAfterRun);
}

void gameManager::stars() {
    // Strictly above each threshold: a rating of exactly 40 earns one star.
    if (skills > 10) {
        startSequence(spawnStars(star_obj[0], 1));
        if (skillTitle) skillTitle->setActive(true);
    }
    if (skills > 40) startSequence(spawnStars(star_obj[1], 1.5f));
    if (skills > 80) startSequence(spawnStars(star_obj[2], 2));
}

Sequence gameManager::spawnStars(ObjectRef star, float after) {
    co_await seconds(after);
    if (star) star->setActive(true);
}

Sequence gameManager::setPointText(int punti, Ref<Label> testo, float delay) {
    if (punti <= kCountUpFrom) {
        setText(testo, std::to_string(punti));
        co_return;
    }
    setText(testo, "0");
    co_await seconds(delay);
    CountUp count(punti);
    while (count.step()) {
        setText(testo, count.text());
        co_await seconds(kCountUpStep);
    }
    setText(testo, count.text());
}

void gameManager::Exit() {
    fadeManager* loader = sceneLoader ? sceneLoader->getComponent<fadeManager>() : nullptr;
    if (loader) loader->loadWithFade("Menu");
    else engine().log("gameManager on " + gameObject().path() + ": no fadeManager on sceneLoader to leave by");
}

void gameManager::Restart(float _time) {
    trigger(deadAnim, "restart");
    startSequence(waitFor(_time, kGameSceneIndex));
}

Sequence gameManager::waitFor(float after, int index) {
    co_await seconds(after);
    engine().loadScene(index);
}

void gameManager::bt_leaderBoard() { playServices::showLeaderBoard(engine()); }

void gameManager::pause() {
    // The desktop key still reaches here after game over. Paused then, the
    // fade out of the results would bring the menu up at time scale 0.
    if (isDead) return;
    isPause = true;
    lineMode = false;
    engine().time().timeScale = 0;
    if (pausePanel) pausePanel->setActive(true);
    setSongName();
    trigger(pauseAnim, "pause");
}

void gameManager::onApplicationFocus(bool hasFocus) {
    if (!hasFocus) pauseIfRunning();
}

void gameManager::onApplicationPause(bool minimised) {
    if (minimised) pauseIfRunning();
}

void gameManager::pauseIfRunning() {
    // A run left alone in the background, or behind a panel, would be lost:
    // it waits paused for the player to come back and resume it.
    if (isPlaying && !isDead && !isPause) pause();
}

void gameManager::exitPause() {
    if (pausePanel) pausePanel->setActive(false);
    isPause = false;
}

}  // namespace cf::game
