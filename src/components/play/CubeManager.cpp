/*
 * Runs a cube from its colouring at birth to its clear or to the loss it causes. Awake finds the
 * controller, copies speed and palette from it and tints the cells; the pattern then hides the
 * missing ones. The pad switches cells back on and asks for a win check after each, which leads to
 * a tutorial, plain or perfect clear. Each clear starts the effect and schedules the cube's
 * destruction, and the plain and perfect ones also raise the flag that stops a clearing cube from
 * ending the run.
 */
#include "play/CubeManager.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/services/Random.h"
#include "platform/ui/Graphic.h"
#include "play/gameManager.h"
#include "tutorial/lightManager.h"

namespace cf::game {

namespace {
constexpr int kCells = 9;
constexpr int kPaletteSize = 5;
// One cube in four is born in one colour.
constexpr int kPerfectDraws = 4;
constexpr int kPerfectDraw = 1;
// The clear effect runs this long before the cube goes.
constexpr float kClearLength = 0.84f;

Image* imageOf(const ObjectRef& o) { return o ? o->getComponent<Image>() : nullptr; }
}  // namespace

void CubeManager::fields(Binder& b) {
    b.field("isMysteryBox", isMysteryBox);
    b.field("isTutorial", isTutorial);
    b.field("punti", punti);
    b.field("speed", speed);
    b.field("cube", cube);
    b.field("mancanti", mancanti);
    b.field("GameManager", GameManager);
    b.field("lightmanager", lightmanager);
    b.field("VFX", VFX);
    b.field("Cubes", Cubes);
    b.field("VFXcubes", VFXcubes);
    b.field("manager", manager);
    b.field("anim", anim);
    b.field("perfect", perfect);
    b.field("isAnimating", isAnimating);
    b.field("isPerfect", isPerfect);
    b.field("cube_colorStatment", cube_colorStatment);
    b.field("cube_color", cube_color);
    b.field("reportColor", reportColor);
    b.field("forcePerfect", forcePerfect);
}

// The clear schedules both methods by these strings, so a rename has to change the invoke calls as
// well.
void CubeManager::methods(Methods& m) {
    m.method("DestroyThis", &CubeManager::DestroyThis);
    m.method("invokeSetInfo", &CubeManager::invokeSetInfo);
}

void CubeManager::awake() {
    reportColor = {};
    GameObject* found = engine().findWithTag("manager");
    manager = found;
    if (!found) {
        engine().log("CubeManager on " + gameObject().path() + ": no object tagged \"manager\"; the cube stays still");
        return;
    }
    if (isTutorial) {
        lightmanager = found->getComponent<lightManager>();
        speed = 0;
        if (!lightmanager) return;
    } else {
        GameManager = found->getComponent<gameManager>();
        if (!GameManager) return;
        // Copied once, so a later change of the controller's speed leaves this cube's fall as it
        // is.
        speed = GameManager->currentSpeed;
        forcePerfect = GameManager->forcedPerfect;
    }
    // A mystery box wears its template's colours.
    if (isMysteryBox) return;
    // Tutorial cubes take the tutorial's palette and are coloured cell by
    // cell by the tutorial itself.
    if (isTutorial) {
        cube_color = lightmanager->color;
        return;
    }
    cube_color = GameManager->color;
    if (!forcePerfect) {
        perfect = engine().random().range(0, kPerfectDraws);
        if (perfect != kPerfectDraw) {
            assignColors();
            return;
        }
    }
    // Reached when the controller forces a one-colour cube or when the draw came out as 1.
    perfection();
}

// Records the colour in reportColor even when the cell has no image to tint.
void CubeManager::setCellColor(int index, Color c) {
    if (Image* img = imageOf(Cubes[index])) img->color = c;
    reportColor[index] = c;
}

Color CubeManager::cellColor(int index) const {
    const Image* img = index >= 0 && index < kCells ? imageOf(Cubes[index]) : nullptr;
    return img ? img->color : Color{};
}

void CubeManager::assignColors() {
    if (cube_color.empty()) return;
    for (int i = 0; i < kCells; ++i) {
        cube_colorStatment = engine().random().range(0, kPaletteSize);
        // The remainder keeps the draw inside a palette shorter than five: with three colours, a
        // draw of 4 gives index 1.
        setCellColor(i, Color(cube_color[cube_colorStatment % cube_color.size()]));
    }
}

// Paints with the index already in cube_colorStatment, so the draw in perfection has to come
// first.
void CubeManager::assignPerfect() {
    if (cube_color.empty()) return;
    Color c(cube_color[cube_colorStatment % cube_color.size()]);
    for (int i = 0; i < kCells; ++i) setCellColor(i, c);
}

void CubeManager::perfection() {
    isPerfect = true;
    cube_colorStatment = engine().random().range(0, kPaletteSize);
    assignPerfect();
}

void CubeManager::assignAdvancedColor(const std::array<int, 9>& cubetto) {
    if (cube_color.empty()) return;
    for (int i = 0; i < kCells; ++i) {
        int k = cubetto[i];
        // An index outside the palette, such as -1, leaves that cell's tint alone.
        if (k < 0 || k >= int(cube_color.size())) continue;
        if (Image* img = imageOf(Cubes[i])) img->color = Color(cube_color[k]);
    }
}

// Appends to mancanti without emptying it, so call it once per cube. A pattern lacking cells 0 and
// 4 hides those two and leaves {0, 4}.
void CubeManager::getCubes() {
    for (int i = 0; i < kCells; ++i) check(Cubes[i], cube.cell(i), i);
}

void CubeManager::check(ObjectRef cell, bool isActive, int index) {
    if (isActive) return;
    if (cell) cell->setActive(false);
    mancanti.push_back(index);
}

void CubeManager::fixedUpdate() {
    Vec2 p = gameObject().position();
    // Speed is in units per second: at speed 200 a step of 0.02 s lowers the cube by 4.
    p.y -= speed * engine().time().deltaTime;
    gameObject().setPosition(p);
}

// The pad calls this after each cell it fills. One cell that is inactive or has no object is
// enough to hold the clear back.
void CubeManager::winCheck() {
    for (auto& c : Cubes)
        if (!c || !c->activeSelf()) return;
    if (isTutorial) winTutorial();
    else if (isMysteryBox) win();
    else checkPerfection();
}

// Comparing the eight neighbouring pairs is enough, since equal neighbours all along mean nine
// equal tints. The tints on show count, not how the cube was born: a mixed pattern whose present
// cells happen to match can be filled to a perfect.
void CubeManager::checkPerfection() {
    for (int i = 0; i + 1 < kCells; ++i)
        if (!(cellColor(i) == cellColor(i + 1))) {
            win();
            return;
        }
    winPerfect();
}

// Worth 1 point against 5 for a perfect. Without a controller nothing happens, not even the
// effect.
void CubeManager::win() {
    if (!GameManager) return;
    GameManager->addPoints(1);
    sharedWinLogics();
    if (anim) anim->setTrigger("dead");
    if (isMysteryBox && GameManager) GameManager->mysteryBoxStart();
}

void CubeManager::winPerfect() {
    if (!GameManager) return;
    GameManager->addPoints(5);
    GameManager->completedPerfect();
    sharedWinLogics();
    if (anim) anim->setTrigger("perfect");
}

void CubeManager::sharedWinLogics() {
    // Whether the cube was born in one colour, not whether this clear was a perfect.
    if (GameManager) GameManager->finalStuff(isPerfect, mancanti);
    // From here until the cube is destroyed, touching the limit no longer loses the run.
    isAnimating = true;
    playVFX();
}

void CubeManager::playVFX() {
    if (VFX) {
        VFX->setActive(true);
        // Each effect piece takes the tint of the cell with the same index; pieces beyond the
        // ninth keep their own.
        for (size_t i = 0; i < VFXcubes.size() && i < size_t(kCells); ++i)
            if (Image* img = imageOf(VFXcubes[i])) img->color = cellColor(int(i));
        if (auto* a = VFX->getComponent<Animator>()) a->setTrigger("normal");
    }
    // Outside the VFX test, so a cube without an effect object is still destroyed after the same
    // delay.
    invoke("DestroyThis", kClearLength);
}

void CubeManager::winTutorial() {
    if (anim) anim->setTrigger("dead");
    // Before playVFX's DestroyThis: both fall due in the same frame, and a
    // call scheduled after the destroying one would go with the cube.
    invoke("invokeSetInfo", kClearLength);
    playVFX();
    if (lightmanager) lightmanager->finishCube();
}

void CubeManager::wrongAnim() {
    if (anim) anim->setTrigger("wrong");
}

void CubeManager::DestroyThis() { engine().destroy(&gameObject()); }

void CubeManager::invokeSetInfo() {
    if (lightmanager) lightmanager->tutorialInfo_setInfo(punti);
}

// Tutorial cubes get no gameManager in awake, so unless their scene data names one the limit does
// nothing to them. A run already lost is not lost again by the next cube to arrive.
void CubeManager::onTriggerEnter(GameObject& other) {
    if (other.tag != "limit" || !GameManager) return;
    if (GameManager->isDead || isAnimating) return;
    GameManager->lose();
}

}  // namespace cf::game
