// The fill pad: the per-frame input, pressing and swiping across the nine pad
// cells, judging each cell against the target cube, the colour choice and
// the pad reset after a clear.
#include <string>

#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"
#include "play/CubeManager.h"
#include "play/gameManager.h"
#include "progression/achievmentsManager.h"

namespace cf::game {

namespace {
constexpr int kPadCells = 9;
constexpr int kColourMission = 4;
// One colour change is taken per this many seconds; the old pointer hides
// after the same time.
constexpr float kColourChangeLength = 0.34f;
// After a clear: the marks play out, then hide.
constexpr float kResetAfter = 0.1f;
constexpr float kMarksHideAfter = 0.34f;
constexpr float kDoItAfter = 0.15f;

enum class KeyAction { Press, Pause, Colour };
struct KeyBinding {
    const char* key;
    KeyAction action;
    int index;
};
// Tested in this order; the first key down in a frame acts, the rest wait.
// Escape pauses on the desktop as "p" does, in its place; the digits choose
// all five colours, the first included, after the letter keys. Keys are
// named by position, so on any layout these stay the same blocks.
constexpr KeyBinding kKeys[] = {
    {"z", KeyAction::Press, 6},  {"x", KeyAction::Press, 7},  {"c", KeyAction::Press, 8},
    {"a", KeyAction::Press, 3},  {"s", KeyAction::Press, 4},  {"d", KeyAction::Press, 5},
    {"q", KeyAction::Press, 0},  {"w", KeyAction::Press, 1},  {"e", KeyAction::Press, 2},
    {"p", KeyAction::Pause, 0},  {"escape", KeyAction::Pause, 0},
    {"r", KeyAction::Colour, 1}, {"t", KeyAction::Colour, 2}, {"y", KeyAction::Colour, 3},
    {"u", KeyAction::Colour, 4}, {"1", KeyAction::Colour, 0}, {"2", KeyAction::Colour, 1},
    {"3", KeyAction::Colour, 2}, {"4", KeyAction::Colour, 3}, {"5", KeyAction::Colour, 4},
};

bool isPadCell(int index) { return index >= 0 && index < kPadCells; }

Image* imageOf(const ObjectRef& o) { return o ? o->getComponent<Image>() : nullptr; }

void fire(const ObjectRef& o, const char* trigger) {
    if (Animator* a = o ? o->getComponent<Animator>() : nullptr) a->setTrigger(trigger);
}
}  // namespace

void gameManager::padMethods(Methods& m) {
    m.method("Press", &gameManager::Press);
    m.method("hover", &gameManager::hover);
    m.method("exitHover", &gameManager::exitHover);
    m.method("doIt", &gameManager::startDoIt);
    m.method("changeColor", &gameManager::changeColor);
    m.method("stopAnimatingColors", &gameManager::stopAnimatingColors);
    m.method("deleteLines", &gameManager::deleteLines);
    m.method("playAnim", &gameManager::playAnim);
    m.method("disactive", &gameManager::disactive);
}

// --- the per-frame input

void gameManager::update() {
    if (isPause) return;
    // A finished run takes no more input: its result stays as it ended.
    if (isDead) return;
    if (isPc) desktopInput();
    else touchInput();
}

void gameManager::desktopInput() {
    const Input& in = engine().input();
    for (const KeyBinding& k : kKeys) {
        if (!in.getKeyDown(k.key)) continue;
        switch (k.action) {
            case KeyAction::Press: Press(k.index); break;
            case KeyAction::Pause: pause(); break;
            case KeyAction::Colour: changeColor(k.index); break;
        }
        break;
    }
    // A click shorter than a frame both goes down and comes up here: the
    // button as it now stands says whether a press is still held.
    if (in.mouseButtonDown() || in.mouseButtonUp()) lineMode = in.mouseButton();
}

void gameManager::touchInput() {
    const Input& in = engine().input();
    if (in.getKeyDown("escape") && !isDead) pause();
    if (in.touchCount() == 0) return;
    // Every phase in order: a tap within one frame begins and ends the press.
    for (const Touch& step : in.stepsOf(in.touches()[0].fingerId)) {
        if (step.phase == TouchPhase::Began && !lineMode) lineMode = true;
        else if (isLifted(step.phase)) lineMode = false;
    }
}

// --- pressing and swiping

bool gameManager::padTakesInput(int index) const {
    if (!isPadCell(index)) {
        engine().log("gameManager: pad cell " + std::to_string(index) + " does not exist (0 to 8)");
        return false;
    }
    // After game over the cells still take pointer events until the scene
    // goes; they must not touch the finished run.
    return !isDead;
}

bool gameManager::hasLivingTarget() const {
    const CubeManager* target = currentCubeManager.get();
    return target && !target->gameObject().isDestroying();
}

void gameManager::Press(int index_) {
    if (!padTakesInput(index_) || !canCheck[size_t(index_)]) return;
    // Between a cleared cube's end and the next spawn there is nothing to
    // fill: the cell stays free for the cube that comes.
    if (!hasLivingTarget()) return;
    shareCode_cubeUI(index_);
    startLine(index_);
    if (soundMan) soundMan->PlaySFX(kClickSound, true);
}

void gameManager::hover(int index_) {
    if (!padTakesInput(index_) || !lineMode || !canCheck[size_t(index_)]) return;
    if (!hasLivingTarget()) return;
    shareCode_cubeUI(index_);
    spawnLine(index_, true);
    canCheck[size_t(index_)] = false;
    swipeLineLogic(index_);
    if (soundMan) soundMan->PlaySFX(kClickSound, true);
}

void gameManager::exitHover(int) {}

Sequence gameManager::doIt(int index) {
    co_await seconds(kDoItAfter);
    if (isPadCell(index)) canCheck[size_t(index)] = true;
}

void gameManager::startDoIt(int index) { startSequence(doIt(index)); }

void gameManager::shareCode_cubeUI(int index) {
    toCheck = lastCube_scriptable.cell(index);
    check(toCheck, index);
}

void gameManager::check(bool cubeToCheck, int _index) {
    CubeManager* target = currentCubeManager.get();
    if (!target || !isPadCell(_index)) return;
    GameObject* cell = target->Cubes[size_t(_index)].get();
    if (!cubeToCheck && cell && !cell->activeSelf()) {
        // A mystery box's cells keep the colours it was made with.
        if (!target->isMysteryBox)
            if (Image* img = imageOf(cell)) img->color = Color(color[size_t(colorStatment)]);
        cell->setActive(true);
        target->winCheck();
        return;
    }
    lives -= 1;
    updateUI();
    target->wrongAnim();
    // The last life's loss sounds as game over instead.
    if (lives > 0 && soundMan) soundMan->PlaySFX(kWrongSound, true);
    if (lives == 0) lose();
}

void gameManager::startLine(int index) {
    lineMode = true;
    canCheck[size_t(index)] = false;
    spawnLine(index, true);
    swipeLineLogic(index);
}

void gameManager::spawnLine(int index, bool active) {
    const ObjectRef& mark = lines[size_t(index)];
    if (!mark) return;
    if (Image* img = imageOf(mark)) img->color = Color(color[size_t(colorStatment)]);
    mark->setActive(active);
}

// --- colours

void gameManager::changeColor(int index) {
    if (animatingColors || isDead) return;
    if (index < 0 || index >= int(color.size()) || index >= int(pointer.size())) {
        engine().log("gameManager: colour " + std::to_string(index) + " is not in the palette");
        return;
    }
    if (managerAchievment) managerAchievment->setAchievment(kColourMission, 1);
    animatingColors = true;
    colorStatment = index;
    colorCubesUI(index);
    invoke("stopAnimatingColors", kColourChangeLength);
}

void gameManager::colorCubesUI(int col) {
    if (activePointer) {
        fire(activePointer, "end");
        startSequence(disactivePointer(activePointer));
    }
    activePointer = pointer[size_t(col)];
    if (activePointer) activePointer->setActive(true);
    for (const ObjectRef& mark : lines) {
        if (!mark) continue;
        // A mark on show keeps its colour until the pad is reset.
        if (mark->activeSelf()) refreshLines = true;
        else if (Image* img = imageOf(mark)) img->color = Color(color[size_t(colorStatment)]);
    }
}

void gameManager::stopAnimatingColors() { animatingColors = false; }

Sequence gameManager::disactivePointer(ObjectRef obj) {
    co_await seconds(kColourChangeLength);
    if (obj) obj->setActive(false);
}

// --- the pad reset after a clear or at game over

void gameManager::destroySwipeLines() {
    shared().isSwiping = false;
    for (GameObject* segment : engine().findGameObjectsWithTag("swipe")) engine().destroy(segment);
}

void gameManager::deleteLines() {
    invoke("playAnim", kResetAfter);
    destroySwipeLines();
}

void gameManager::playAnim() {
    for (int i = 0; i < kPadCells; ++i) {
        fire(lines[size_t(i)], "end");
        canCheck[size_t(i)] = true;
    }
    invoke("disactive", kMarksHideAfter);
    destroySwipeLines();
}

void gameManager::disactive() {
    for (const ObjectRef& mark : lines)
        if (mark) mark->setActive(false);
    if (!refreshLines) return;
    for (const ObjectRef& mark : lines)
        if (Image* img = imageOf(mark)) img->color = Color(color[size_t(colorStatment)]);
    refreshLines = false;
}

}  // namespace cf::game
