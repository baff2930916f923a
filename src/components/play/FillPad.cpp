// The fill pad: the per-frame input, pressing and swiping across the nine pad
// cells, judging each cell against the target cube, the colour choice and
// the pad reset after a clear.
#include "play/FillPad.h"

#include <string>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Graphic.h"
#include "play/CubeManager.h"

namespace cf::game {

namespace {
constexpr int kPadCells = 9;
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
    {"z", KeyAction::Press, 6},  {"x", KeyAction::Press, 7},      {"c", KeyAction::Press, 8},
    {"a", KeyAction::Press, 3},  {"s", KeyAction::Press, 4},      {"d", KeyAction::Press, 5},
    {"q", KeyAction::Press, 0},  {"w", KeyAction::Press, 1},      {"e", KeyAction::Press, 2},
    {"p", KeyAction::Pause, 0},  {"escape", KeyAction::Pause, 0}, {"r", KeyAction::Colour, 1},
    {"t", KeyAction::Colour, 2}, {"y", KeyAction::Colour, 3},     {"u", KeyAction::Colour, 4},
    {"1", KeyAction::Colour, 0}, {"2", KeyAction::Colour, 1},     {"3", KeyAction::Colour, 2},
    {"4", KeyAction::Colour, 3}, {"5", KeyAction::Colour, 4},
};

bool isPadCell(int index) { return index >= 0 && index < kPadCells; }

Image* imageOf(const ObjectRef& o) { return o ? o->getComponent<Image>() : nullptr; }

void fire(const ObjectRef& o, const char* trigger) {
    if (Animator* a = o ? o->getComponent<Animator>() : nullptr) a->setTrigger(trigger);
}
}  // namespace

void FillPad::padFields(Binder& b) {
    b.field("color", color);
    b.field("colorStatment", colorStatment);
    b.field("lines", lines);
    b.field("pointer", pointer);
    b.field("activePointer", activePointer);
    b.field("swipe_prefab", swipe_prefab);
    b.field("lineCanvas", lineCanvas);
    b.field("lives", lives);
    b.field("lineMode", lineMode);
    b.field("canCheck", canCheck);
    b.field("isPc", isPc);
    b.field("toCheck", toCheck);
    b.field("currentCubeManager", currentCubeManager);
    b.field("lastCube_scriptable", lastCube_scriptable);
    b.field("refreshLines", refreshLines);
    b.field("previousLine", previousLine);
    b.field("prevLineManager", prevLineManager);
    b.field("animatingColors", animatingColors);
}

void FillPad::padMethods(Methods& m) {
    m.method("Press", &FillPad::Press);
    m.method("hover", &FillPad::hover);
    m.method("exitHover", &FillPad::exitHover);
    m.method("doIt", &FillPad::startDoIt);
    m.method("changeColor", &FillPad::changeColor);
    m.method("stopAnimatingColors", &FillPad::stopAnimatingColors);
    m.method("deleteLines", &FillPad::deleteLines);
    m.method("playAnim", &FillPad::playAnim);
    m.method("disactive", &FillPad::disactive);
}

// --- the per-frame input

void FillPad::padInput() {
    if (isPc) desktopInput();
    else touchInput();
}

void FillPad::desktopInput() {
    const Input& in = engine().input();
    for (const KeyBinding& k : kKeys) {
        if (!in.getKeyDown(k.key)) continue;
        switch (k.action) {
            case KeyAction::Press: Press(k.index); break;
            case KeyAction::Pause:
                // Without a pause these keys are not in the map: the next key acts.
                if (!padPause()) continue;
                break;
            case KeyAction::Colour: changeColor(k.index); break;
        }
        break;
    }
    // A click shorter than a frame both goes down and comes up here: the
    // button as it now stands says whether a press is still held.
    if (in.mouseButtonDown() || in.mouseButtonUp()) lineMode = in.mouseButton();
}

void FillPad::touchInput() {
    const Input& in = engine().input();
    if (in.getKeyDown("escape")) padPause();
    if (in.touchCount() == 0) return;
    // Every phase in order: a tap within one frame begins and ends the press.
    for (const Touch& step : in.stepsOf(in.touches()[0].fingerId)) {
        if (step.phase == TouchPhase::Began && !lineMode) lineMode = true;
        else if (isLifted(step.phase)) lineMode = false;
    }
}

// --- pressing and swiping

bool FillPad::isCellInput(int index) const {
    if (!isPadCell(index)) {
        engine().log(std::string(typeName()) + ": pad cell " + std::to_string(index) + " does not exist (0 to 8)");
        return false;
    }
    return padOpen();
}

bool FillPad::hasLivingTarget() const {
    const CubeManager* target = currentCubeManager.get();
    return target && !target->gameObject().isDestroying();
}

void FillPad::Press(int index_) {
    if (!isCellInput(index_) || !canCheck[size_t(index_)]) return;
    // With no cube to fill (between a clear and the next target) the cell
    // stays free for the cube that comes.
    if (!hasLivingTarget()) return;
    shareCode_cubeUI(index_);
    startLine(index_);
    padClicked();
}

void FillPad::hover(int index_) {
    if (!isCellInput(index_) || !lineMode || !canCheck[size_t(index_)]) return;
    if (!hasLivingTarget()) return;
    shareCode_cubeUI(index_);
    spawnLine(index_, true);
    canCheck[size_t(index_)] = false;
    swipeLineLogic(index_);
    padClicked();
}

void FillPad::exitHover(int) {}

Sequence FillPad::doIt(int index) {
    co_await seconds(kDoItAfter);
    if (isPadCell(index)) canCheck[size_t(index)] = true;
}

void FillPad::startDoIt(int index) { startSequence(doIt(index)); }

void FillPad::shareCode_cubeUI(int index) {
    toCheck = lastCube_scriptable.cell(index);
    check(toCheck, index);
}

void FillPad::check(bool cubeToCheck, int _index) {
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
    refreshLabels();
    target->wrongAnim();
    wrongFilled();
}

void FillPad::startLine(int index) {
    lineMode = true;
    canCheck[size_t(index)] = false;
    spawnLine(index, true);
    swipeLineLogic(index);
}

void FillPad::spawnLine(int index, bool active) {
    const ObjectRef& mark = lines[size_t(index)];
    if (!mark) return;
    if (marksTakeColour())
        if (Image* img = imageOf(mark)) img->color = Color(color[size_t(colorStatment)]);
    mark->setActive(active);
}

// --- colours

void FillPad::changeColor(int index) {
    if (animatingColors || !coloursOpen()) return;
    if (index < 0 || index >= int(color.size()) || index >= int(pointer.size())) {
        engine().log(std::string(typeName()) + ": colour " + std::to_string(index) + " is not in the palette");
        return;
    }
    colourChosen();
    animatingColors = true;
    colorStatment = index;
    colorCubesUI(index);
    invoke("stopAnimatingColors", kColourChangeLength);
}

void FillPad::colorCubesUI(int col) {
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

void FillPad::stopAnimatingColors() { animatingColors = false; }

Sequence FillPad::disactivePointer(ObjectRef obj) {
    co_await seconds(kColourChangeLength);
    if (obj) obj->setActive(false);
}

// --- the pad reset after a clear or at game over

void FillPad::destroySwipeLines() {
    swipingFlag() = false;
    for (GameObject* segment : engine().findGameObjectsWithTag("swipe")) engine().destroy(segment);
}

void FillPad::deleteLines() {
    invoke("playAnim", kResetAfter);
    destroySwipeLines();
}

void FillPad::playAnim() {
    for (int i = 0; i < kPadCells; ++i) {
        fire(lines[size_t(i)], "end");
        canCheck[size_t(i)] = true;
    }
    invoke("disactive", kMarksHideAfter);
    destroySwipeLines();
}

void FillPad::disactive() {
    for (const ObjectRef& mark : lines)
        if (mark) mark->setActive(false);
    if (!refreshLines) return;
    for (const ObjectRef& mark : lines)
        if (Image* img = imageOf(mark)) img->color = Color(color[size_t(colorStatment)]);
    refreshLines = false;
}

// --- the swipe segments: one follows the pointer from the cell it started
// at, and entering the next cell pins it there and starts the next one.

void FillPad::swipeLineLogic(int indice) {
    if (swipingFlag()) {
        if (lineManager* trailing = prevLineManager.get()) {
            trailing->setPos2(lines[size_t(indice)]);
            trailing->optimizeUpdate();
        }
        swipingFlag() = false;
    }
    createSwipeLine(indice);
}

void FillPad::createSwipeLine(int intero) {
    swipingFlag() = true;
    GameObject* copy = swipe_prefab ? engine().instantiate(swipe_prefab, lineCanvas.get()) : nullptr;
    lineManager* made = copy ? copy->getComponent<lineManager>() : nullptr;
    previousLine = copy;
    prevLineManager = made;
    if (!made) {
        engine().log(std::string(typeName()) + " on " + gameObject().path() +
                     ": swipe_prefab makes no lineManager; no swipe line");
        return;
    }
    made->owner = Ref<Component>(this);
    made->useVectors = true;
    made->pos1 = lines[size_t(intero)];
    // Fixed for the segment's life: a later colour change leaves it as it is.
    made->setColor(Color(color[size_t(colorStatment)]));
    // On the desktop every segment follows the mouse, one started by a key
    // too: a release removes it and a fresh press starts a new one.
    if (isPc) made->setToMouse();
    else made->setToTouch();
}

void FillPad::swipeReleased() { swipingFlag() = false; }

}  // namespace cf::game
