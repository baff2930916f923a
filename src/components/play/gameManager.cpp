/*
 * Runs the spawn loop, the target hand-over and the scoring of a run. Awake finds the managers;
 * start checks the scene, shuffles the patterns and spawns the first cube, and from then on
 * SpawnCube schedules itself. Each cube goes into the ring lastCube, where NumberCubes marks the
 * newest and currentCube the target. After a clear, finalStuff moves the target to the next slot,
 * or raises HavetoAssign so that the next spawn does it. A change of points ends in updateUI,
 * which refreshes the labels and tests the points against the goal and the record.
 */
#include "play/gameManager.h"

#include <algorithm>

#include "audio/SoundManager.h"
#include "language/Languages.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/services/Random.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Graphic.h"
#include "play/CubeManager.h"
#include "play/Game_colorTransitions.h"
#include "play/selectorManager.h"
#include "progression/achievmentsManager.h"
#include "rewards/timeManager.h"
#include "services/Analytics.h"
#include "shell/ManagerLookup.h"
#include "shell/ShortReal.h"

namespace cf::game {

namespace {
constexpr int kPaletteSize = 5;
// Must match the size of lastCube, since SpawnCube and finalStuff wrap at kLastSlot.
constexpr int kRingSize = 10;
constexpr int kLastSlot = kRingSize - 1;
// The first nine cubes are always ordinary; from the tenth on, a box comes
// with chance 2/15 while no box or bonus is under way.
constexpr int kFirstMysteryCube = 10;
constexpr int kMysteryDraws = 15;
// A draw gives 0 to 14, so 13 and 14 are the two that bring a box.
constexpr int kFirstMysteryDraw = 13;
// The spawn interval shortens once, right after the tenth cube.
constexpr int kFasterFromCube = 10;
constexpr float kFasterBy = 0.25f;
constexpr float kFlashLength = 1.084f;
constexpr int kScoreMission = 2;
constexpr int kRunsMission = 0;
// addPoints takes a value of 5 as the sign of a perfect, so an ordinary clear must not be worth 5.
constexpr int kPerfectPoints = 5;
}  // namespace

gameManager::gameManager() {
    color.assign(kPaletteSize, Color32{});
    recordDescription = {"This is a brand new record", "Hai stabilito un nuovo record"};
    recordTitle = {"Amazing!", "Grande!"};
}

void gameManager::fields(Binder& b) {
    padFields(b);
    b.field("box_cases", box_cases);
    b.field("colorDeath", colorDeath);
    b.field("recordSprite", recordSprite);
    b.field("recordDescription", recordDescription);
    b.field("recordTitle", recordTitle);
    b.field("cube", cube);
    b.field("vfxObject", vfxObject);
    b.field("sceneLoader", sceneLoader);
    b.field("lastCube", lastCube);
    b.field("skillTitle", skillTitle);
    b.field("star_obj", star_obj);
    b.field("CubePref", CubePref);
    b.field("mysteryBox_prefab", mysteryBox_prefab);
    b.field("mysteryEffect_prefab", mysteryEffect_prefab);
    b.field("pointsAdder_prefab", pointsAdder_prefab);
    b.field("notify_prefab", notify_prefab);
    b.field("advancedNotify_prefab", advancedNotify_prefab);
    b.field("panelAdvancedNotify", panelAdvancedNotify);
    b.field("panelNotify", panelNotify);
    b.field("panel", panel);
    b.field("thisCanvas", thisCanvas);
    b.field("mainCanvas", mainCanvas);
    b.field("points", points);
    b.field("tx_points", tx_points);
    b.field("tx_lives", tx_lives);
    b.field("tx_level", tx_level);
    b.field("songName", songName);
    b.field("deadAnim", deadAnim);
    b.field("pauseAnim", pauseAnim);
    b.field("pausePanel", pausePanel);
    b.field("deadPanel", deadPanel);
    b.field("panelPerfect", panelPerfect);
    b.field("death", death);
    b.field("scoredPoints", scoredPoints);
    b.field("tx_record", tx_record);
    b.field("earnedPoints", earnedPoints);
    b.field("day0_text", day0_text);
    b.field("isPause", isPause);
    b.field("time", time);
    b.field("HavetoAssign", HavetoAssign);
    b.field("forcedPerfect", forcedPerfect);
    b.field("JustStart", JustStart);
    b.field("NumberCubes", NumberCubes);
    b.field("totalCubes", totalCubes);
    b.field("currentCube", currentCube);
    b.field("costant_points", costant_points);
    // Before awake the launch-wide fields are left out of the binding instead of being reached
    // through a null pointer.
    if (shared_) b.field("screenCostant", shared_->screenCostant);
    b.field("currentSpeed", currentSpeed);
    b.field("accelerazione", accelerazione);
    b.field("nPerfetti", nPerfetti);
    b.field("nPerfettiTotali", nPerfettiTotali);
    b.field("skills", skills);
    b.field("speed", speed);
    b.field("numberCases", numberCases);
    b.field("listaNumeri", listaNumeri);
    b.field("currentCase", currentCase);
    b.field("mystery", mystery);
    b.field("level", level);
    b.field("numberNotifics", numberNotifics);
    b.field("txNumberNotifics", txNumberNotifics);
    b.field("x", x);
    b.field("x2", x2);
    b.field("selector", selector);
    b.field("isDead", isDead);
    b.field("songManager", songManager);
    b.field("soundMan", soundMan);
    b.field("soundManager", soundManager);
    b.field("languageSelector", languageSelector);
    b.field("achievment", achievment);
    b.field("managerAchievment", managerAchievment);
    b.field("TimeManager", TimeManager);
    b.field("language", language);
    b.field("pointsToReach", pointsToReach);
    b.field("record", record);
    b.field("isEffecting", isEffecting);
    b.field("goalCompleted", goalCompleted);
    b.field("haveToShowNotifics", haveToShowNotifics);
    b.field("isPlaying", isPlaying);
    b.field("hasNotifyRecord", hasNotifyRecord);
    if (shared_) b.field("isSwiping", shared_->isSwiping);
    b.field("sfondi", sfondi);
    b.field("iSfondi", iSfondi);
    b.field("iSfondiPrev", iSfondiPrev);
    b.field("allNotify", allNotify);
    if (shared_) {
        b.field("allNotifyStatic", shared_->allNotifyStatic);
        b.field("showed", shared_->showed);
        b.field("total", shared_->total);
        b.field("staticNumber", shared_->staticNumber);
        b.field("tx_staticNumber", shared_->tx_staticNumber);
    }
    b.field("arrows", arrows);
}

// The invoke calls name SpawnCube and setSongName by these strings, so a renamed entry needs its
// invoke calls changed too.
void gameManager::methods(Methods& m) {
    // The other concerns of the run controller add their names here.
    m.method("SpawnCube", &gameManager::SpawnCube);
    m.method("setSongName", &gameManager::setSongName);
    m.method("bt_musica", &gameManager::bt_musica);
    m.method("day0", &gameManager::day0);
    m.method("printer", &gameManager::printer);
    padMethods(m);
    m.method("Exit", &gameManager::Exit);
    m.method("Restart", &gameManager::Restart);
    m.method("bt_leaderBoard", &gameManager::bt_leaderBoard);
    m.method("pause", &gameManager::pause);
}

std::string gameManager::validate() const {
    if (cube.size() < 2)
        return "cube: needs at least two patterns (the first is never spawned), found " + std::to_string(cube.size());
    if (color.size() != size_t(kPaletteSize))
        return "color: needs exactly 5 palette colours, found " + std::to_string(color.size());
    if (colorStatment < 0 || colorStatment >= kPaletteSize)
        return "colorStatment: needs a palette index from 0 to 4, found " + std::to_string(colorStatment);
    if (box_cases.empty()) return "box_cases: needs the mystery box kinds (points, colours, lives), found none";
    // Only kinds without autoDestroy need a time. Written as !(time > 0), the test turns down NaN
    // as well as 0 and negative values.
    for (size_t i = 0; i < box_cases.size(); ++i)
        if (!box_cases[i].autoDestroy && !(box_cases[i].time > 0))
            return "box_cases[" + std::to_string(i) + "].time: a kind with a countdown needs a time above 0, found " +
                   shortReal(box_cases[i].time);
    return {};
}

// A failed manager lookup returns at once and leaves ready_ false, which makes start do nothing.
// The order matters: the level and setGoal need managerAchievment.
void gameManager::awake() {
    static constexpr const char* kScene = "the game scene";
    shared_ = &engine().shared<gameManagerShared>();
    const int screen = engine().screen().height;
    shared_->screenCostant = screen;
    // Speed is a percentage of the screen height: 20 on a height of 1000 gives 200. The gain per
    // clear scales likewise, 0.8 at a height of 559 and 1.6 at 1118.
    currentSpeed = speed * float(screen) / 100.f;
    accelerazione = float(screen) * 0.8f / 559.f;
    // A launch on the touch path plays as a phone does, whatever the scene says.
    if (engine().touchMode) isPc = false;

    Engine& e = engine();
    soundMan = soundManager = managerByTag<SoundManager>(e, "song", kScene, &songManager);
    if (!soundManager) return;
    managerAchievment = managerByTag<achievmentsManager>(e, "achievment", kScene, &achievment);
    if (!managerAchievment) return;
    level = managerAchievment->livello + 1;
    checkMusic();
    Languages* lang = managerByTag<Languages>(e, "language", kScene, &languageSelector);
    if (!lang) return;
    language = lang->currentLanguage;
    setGoal();
    initialiseAnalytics(e);
    TimeManager = managerByTag<timeManager>(e, "time", kScene);
    if (!TimeManager) return;
    if (day0_text) day0_text->text = std::to_string(TimeManager->day0);
    ready_ = true;
}

void gameManager::start() {
    if (!ready_) return;
    if (std::string problem = validate(); !problem.empty()) {
        engine().fail("gameManager on " + gameObject().path() + ": " + problem);
        return;
    }
    numberCases = int(cube.size());
    lastCube = {};
    // Needs numberCases and the emptied ring, as it already spawns the first cube.
    RandomLogics();
    updateUI();
    record = engine().store().getInt(kRecordKey);
    managerAchievment->setAchievment(kRunsMission, 1);
    analytics_start();
}

void gameManager::RandomLogics() {
    listaNumeri.assign(size_t(numberCases), 0);
    // The list starts full of zeros, so 0 is never taken: the run repeats
    // one shuffled order of the patterns 1..n-1.
    for (int p = 0; p <= numberCases - 2; ++p) {
        // Redraws until the number is new. The outer loop stops one short of the list's end,
        // because only n-1 numbers besides 0 exist and one more draw would never finish. With 4
        // patterns, entries 0 to 2 hold 1, 2 and 3 in some order and entry 3 stays 0.
        int drawn;
        do {
            drawn = engine().random().range(0, numberCases);
        } while (std::find(listaNumeri.begin(), listaNumeri.end(), drawn) != listaNumeri.end());
        listaNumeri[size_t(p)] = drawn;
    }
    currentCase = 0;
    SpawnCube();
}

// A call during a pause skips the spawn but still schedules the next one, so spawning picks up
// again by itself. The chain ends when isDead is set or when a template yields no CubeManager,
// which returns before the invoke.
void gameManager::SpawnCube() {
    if (!isPause) {
        ++totalCubes;
        ++NumberCubes;

        bool box = false;
        if (!isEffecting && totalCubes >= kFirstMysteryCube) {
            mystery = engine().random().range(0, kMysteryDraws);
            box = mystery >= kFirstMysteryDraw;
        }
        // Raised at the spawn, so no second box is drawn while the flag stays set.
        if (box) isEffecting = true;
        // The copy's own creation runs here: it takes the current speed and
        // colours itself from the palette.
        GameObject* copy = engine().instantiate(box ? mysteryBox_prefab : CubePref, panel.get());
        CubeManager* made = copy ? copy->getComponent<CubeManager>() : nullptr;
        if (!made) {
            engine().fail("gameManager on " + gameObject().path() + ": the " +
                          (box ? "mysteryBox_prefab" : "CubePref") + " template makes no CubeManager");
            return;
        }
        // NumberCubes starts at -1, so the first cube takes slot 0, the tenth slot 9, and the
        // eleventh replaces the first.
        lastCube[size_t(NumberCubes)] = copy;

        int p = currentCase;
        // The last entry of listaNumeri is the unused 0, so the order restarts before reaching it:
        // with 4 patterns the entries read are 0, 1, 2 and then 0 again.
        if (p == numberCases - 1) p = currentCase = 0;
        // The pattern must be in place before assignCube below copies it into lastCube_scriptable.
        made->cube = cube[size_t(listaNumeri[size_t(p)])];
        currentCase = p + 1;
        made->getCubes();

        // Wrapped here, after the slot is used, so finalStuff sees -1 when slot 9 holds the newest
        // cube.
        if (NumberCubes == kLastSlot) NumberCubes = -1;
        if (JustStart) {
            assignCube(0);
            JustStart = false;
        }
        if (HavetoAssign) {
            assignCube(currentCube == kLastSlot ? 0 : currentCube + 1);
            HavetoAssign = false;
        }
    }
    if (totalCubes == kFasterFromCube) time -= kFasterBy;
    if (!isDead) invoke("SpawnCube", time);
}

void gameManager::assignCube(int index) {
    const ObjectRef& slot = lastCube[size_t(index)];
    currentCubeManager = slot ? slot->getComponent<CubeManager>() : nullptr;
    // currentCube moves even when the slot holds no living cube; lastCube_scriptable then keeps
    // the previous pattern.
    currentCube = index;
    if (!currentCubeManager) return;  // nothing alive there to aim at
    if (selector) selector->aimTaget(slot);
    lastCube_scriptable = currentCubeManager->cube;
}

void gameManager::finalStuff(bool perfection, std::vector<int> lista) {
    // With the target in slot 3 and the newest cube in 5, slot 4 is next; with both in 3, the
    // hand-over waits. A target in slot 9 goes on to slot 0, unless NumberCubes is -1, which says
    // that slot 9 is also the newest.
    const int c = currentCube, n = NumberCubes;
    // When the cleared cube is the newest, it stays the target until the
    // next spawn hands the target on.
    if (c != kLastSlot) {
        if (c == n) HavetoAssign = true;
        else assignCube(c + 1);
    } else {
        if (n == -1) HavetoAssign = true;
        else assignCube(0);
    }
    lineMode = false;
    currentSpeed += accelerazione;
    deleteLines();
    if (perfection) nPerfettiTotali += 1;
    for (int i : lista)
        if (i >= 0 && i < int(vfxObject.size()) && vfxObject[size_t(i)]) vfxObject[size_t(i)]->setActive(true);
    startSequence(disactiveVFX(std::move(lista)));
}

// The list is taken by value because the coroutine outlives the call that starts it and reads the
// list after the wait.
Sequence gameManager::disactiveVFX(std::vector<int> mancanti) {
    co_await seconds(kFlashLength);
    for (int i : mancanti)
        if (i >= 0 && i < int(vfxObject.size()) && vfxObject[size_t(i)]) vfxObject[size_t(i)]->setActive(false);
}

// With costant_points at 2, a perfect adds 10 and a value of 1 adds 2. The points change before
// updateUI, which shows and tests them.
void gameManager::addPoints(int value) {
    if (soundMan) soundMan->PlaySFX(value == kPerfectPoints ? kPerfectSound : kClearSound, true);
    if (value == kPerfectPoints) pointsAdder(costant_points * kPerfectPoints);
    points += value * costant_points;
    updateUI();
}

void gameManager::updateUI() {
    if (tx_points) tx_points->text = std::to_string(points);
    if (tx_lives) tx_lives->text = std::to_string(lives);
    if (tx_level) tx_level->text = "LV " + std::to_string(level);

    // After the report setGoal reads the mission again, to pick up a changed level or completion.
    if (points >= pointsToReach && !goalCompleted && managerAchievment) {
        managerAchievment->setAchievment(kScoreMission, points);
        setGoal();
    }
    // The record is a final score (points times level): the notice comes
    // once the run's points pass the record divided by the level.
    const int recordInPoints = level > 0 ? record / level : record;
    if (recordInPoints < points && !hasNotifyRecord) {
        notify(recordSprite, inLanguage(recordDescription, language), inLanguage(recordTitle, language));
        hasNotifyRecord = true;
    }
}

// With two or fewer missions nothing changes. A completed goal, or a lvl outside valoreRichiesto,
// keeps the old pointsToReach.
void gameManager::setGoal() {
    if (!managerAchievment || managerAchievment->allAchievments.size() <= size_t(kScoreMission)) return;
    const achievments& goal = managerAchievment->allAchievments[kScoreMission];
    goalCompleted = goal.completed;
    if (!goalCompleted && goal.lvl >= 0 && size_t(goal.lvl) < goal.valoreRichiesto.size())
        pointsToReach = goal.valoreRichiesto[size_t(goal.lvl)];
}

void gameManager::checkMusic() { showMarksIfSilent(soundManager.get(), x.get(), x2.get()); }

void gameManager::bt_musica() {
    if (soundManager) soundManager->pause();
    flipMarks(x.get(), x2.get());
    invoke("setSongName", 0.5f);
}

void gameManager::setSongName() {
    if (songName && soundManager && soundManager->currentSong()) songName->text = currentSongName(soundManager.get());
    // During a pause the label keeps refreshing itself with a delay of 1.5; the first call after
    // the pause ends the chain.
    if (isPause) invoke("setSongName", 1.5f);
}

void gameManager::day0() {
    if (TimeManager) TimeManager->showPanel();
}

void gameManager::printer(std::string top) { engine().log(top); }

// Must use the same name as analytics_end, so that start and completion belong to one progression.
void gameManager::analytics_start() { analyticsProgressionStart(engine(), "game"); }

void gameManager::analytics_end(int loacal_score) { analyticsProgressionComplete(engine(), "game", loacal_score); }

}  // namespace cf::game
