/*
 * Runs a three-step tutorial by alternating an info panel with a practice cube. Each
 * tutorialInfo_setInfo call moves on one step, adds points and opens the panel with that step's
 * text; awake makes the first call. The panel's button then closes it and sets up the cube for the
 * step, through fase1 or fase2_1, and both use setCube. At the last step the button stores the
 * tutorial as done and loads the game instead. The infoClosing_ flag joins the two halves: the
 * button sets it and the next tutorialInfo_setInfo clears it.
 */
#include "tutorial/lightManager.h"

#include <algorithm>

#include "language/Languages.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"
#include "play/CubeManager.h"
#include "shell/fadeManager.h"

namespace cf::game {

namespace {
constexpr int kSteps = 3;
constexpr int kHints = 3;
// The one colour button phase 2 gives back.
constexpr int kPhase2Colour = 2;
// The info panel's "close" runs this long before the panel goes.
constexpr float kInfoCloseLength = 0.5f;
constexpr int kCells = 9;

// Returns the first problem found, or an empty string for a good list. The message's palette - 1
// needs a palette that is not empty, which validate() ensures by checking color before it calls
// this.
std::string cellColoursProblem(const char* name, const std::vector<int>& list, size_t palette) {
    if (list.size() != size_t(kCells))
        return std::string(name) + ": needs nine palette indices, one per cell, found " + std::to_string(list.size());
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i] < 0 || size_t(list[i]) >= palette)
            return std::string(name) + "[" + std::to_string(i) + "]: needs a palette index from 0 to " +
                   std::to_string(palette - 1) + ", found " + std::to_string(list[i]);
    return {};
}
}  // namespace

lightManager::lightManager() { lives = 1; }

void lightManager::fields(Binder& b) {
    padFields(b);
    b.field("language", language);
    b.field("step", step);
    b.field("punti", punti);
    b.field("intercatWithCircles", intercatWithCircles);
    // The shared state is fetched in awake, so the field is bound only once that has run.
    if (shared_) b.field("isSwiping", shared_->isSwiping);
    b.field("card", card);
    b.field("cubeBig", cubeBig);
    b.field("cubeBig2", cubeBig2);
    b.field("caso", caso);
    b.field("caso2", caso2);
    b.field("coloriAvanzati1", coloriAvanzati1);
    b.field("coloriAvanzati2", coloriAvanzati2);
    b.field("coloriAvanzati", coloriAvanzati);
    b.field("animazione", animazione);
    b.field("tutorialInfo", tutorialInfo);
    b.field("tutorialInfo_anim", tutorialInfo_anim);
    b.field("tutorialInfo_txDescription", tutorialInfo_txDescription);
    b.field("tutorialInfo_steps", tutorialInfo_steps);
    b.field("tutorialInfo_description1", tutorialInfo_description1);
    b.field("tutorialInfo_description2", tutorialInfo_description2);
    b.field("tutorialInfo_description3", tutorialInfo_description3);
    b.field("tutorialInfo_description", tutorialInfo_description);
    b.field("tx_lives", tx_lives);
    b.field("tx_punti", tx_punti);
    b.field("wrong_panel", wrong_panel);
    b.field("fadeObject", fadeObject);
}

void lightManager::methods(Methods& m) {
    m.method("tutorialInfo_setInfo", &lightManager::tutorialInfo_setInfo);
    m.method("tutorialInfo_button", &lightManager::tutorialInfo_button);
    m.method("tutorialInfo_disactive", &lightManager::tutorialInfo_disactive);
    m.method("fase2_2", &lightManager::fase2_2);
    m.method("finishCube", &lightManager::finishCube);
    padMethods(m);
}

std::string lightManager::validate() const {
    if (color.size() < 2)
        return "color: needs the tutorial's palette, found " + std::to_string(color.size()) + " colours";
    if (pointer.size() > color.size())
        return "pointer: needs one colour pointer per palette colour at most (" + std::to_string(color.size()) +
               "), found " + std::to_string(pointer.size());
    if (colorStatment < 0 || size_t(colorStatment) >= color.size())
        return "colorStatment: needs a palette index, found " + std::to_string(colorStatment);
    // Phase 1 shuts one button per pointer and phase 2 gives back the third.
    const size_t cards = std::max(pointer.size(), size_t(kPhase2Colour + 1));
    // Two pointers still ask for three cards, because phase 2 uses index 2; five pointers ask for
    // five.
    if (card.size() < cards)
        return "card: needs at least " + std::to_string(cards) +
               " colour buttons (one per pointer, and at least three), found " + std::to_string(card.size());
    if (std::string p = cellColoursProblem("coloriAvanzati1", coloriAvanzati1, color.size()); !p.empty()) return p;
    if (std::string p = cellColoursProblem("coloriAvanzati2", coloriAvanzati2, color.size()); !p.empty()) return p;
    // fase1 shows hint 0, fase2_1 hint 1 and fase2_2 hint 2.
    if (animazione.size() < size_t(kHints))
        return "animazione: needs three hints, found " + std::to_string(animazione.size());
    return {};
}

void lightManager::awake() {
    shared_ = &engine().shared<lightManagerShared>();
    // A launch on the touch path plays as a phone does, whatever the scene says.
    if (engine().touchMode) isPc = false;
    if (const Languages* languages = languageHolder(engine())) language = languages->currentLanguage;
    // The language, read just above, and these texts must be in place before
    // tutorialInfo_setInfo(0) below, which writes the first description to the panel.
    tutorialInfo_description = {tutorialInfo_description1, tutorialInfo_description2, tutorialInfo_description3};
    // setCube picks from this pair by index: 0 for phase 1's colours, 1 for phase 2's.
    coloriAvanzati = {coloriAvanzati1, coloriAvanzati2};
    tutorialInfo_setInfo(0);
}

void lightManager::start() {
    // The flag lives in state shared through the engine, not in this object, so a swipe left
    // unfinished earlier could otherwise still count as running here.
    shared_->isSwiping = false;
    intercatWithCircles = true;
}

// Always: the tutorial has no pause.
void lightManager::update() { padInput(); }

bool& lightManager::swipingFlag() { return shared_->isSwiping; }

void lightManager::refreshLabels() {
    // Wrong fills after the failure go on lowering `lives`; the player is
    // shown no life left, not a count below zero.
    if (tx_lives) tx_lives->text = std::to_string(std::max(0, lives));
    if (tx_punti) tx_punti->text = std::to_string(punti);
}

void lightManager::tutorialInfo_setInfo(int points) {
    step += 1;
    punti += points;
    refreshLabels();
    // A newly opened panel has to accept its button again; the flag was left set by the press that
    // closed the previous one.
    infoClosing_ = false;
    if (tutorialInfo) tutorialInfo->setActive(true);
    // Keeps the text index within 0 to 2: a step of 3 would show the third description again. The
    // counter below uses the step as it is, so step 0 reads "1/3".
    const int shown = std::min(std::max(step, 0), kSteps - 1);
    if (tutorialInfo_txDescription && size_t(shown) < tutorialInfo_description.size())
        tutorialInfo_txDescription->text = inLanguage(tutorialInfo_description[size_t(shown)], language);
    if (tutorialInfo_steps) tutorialInfo_steps->text = std::to_string(step + 1) + "/" + std::to_string(kSteps);
}

// Steps 0 and 1 lead to a cube, and any step from 2 on leaves for the game. Further presses are
// ignored until the next tutorialInfo_setInfo, so a double press can neither set up a cube twice
// nor request the scene twice.
void lightManager::tutorialInfo_button() {
    if (infoClosing_) return;
    if (step > 1) {
        // Stored before the fade: leaving in the middle of it still counts.
        engine().store().setString(kTutorialKey, "true");
        // Without a fade object, or a fadeManager on it, the scene is loaded directly, so the
        // player is not held here.
        fadeManager* fade = fadeObject ? fadeObject->getComponent<fadeManager>() : nullptr;
        if (fade) fade->loadWithFade("Game");
        else engine().loadScene("Game");
        infoClosing_ = true;
        return;
    }
    if (step == 0) fase1();
    else fase2_1();
    infoClosing_ = true;
    if (tutorialInfo_anim) tutorialInfo_anim->setTrigger("close");
    // The cube is already set up behind the panel; the panel itself stays active for this half
    // second so that its closing animation can be seen.
    invoke("tutorialInfo_disactive", kInfoCloseLength);
}

void lightManager::tutorialInfo_disactive() {
    if (tutorialInfo) tutorialInfo->setActive(false);
}

void lightManager::fase1() {
    // Stops at the shorter list. With three pointers, cards 0 to 2 are shut, and fase2_1 later
    // reopens card 2 alone.
    for (size_t i = 0; i < pointer.size() && i < card.size(); ++i)
        if (card[i]) card[i]->interactable = false;
    setCube(cubeBig, caso, 0);
    if (!animazione.empty() && animazione[0]) animazione[0]->setActive(true);
}

void lightManager::fase2_1() {
    setCube(cubeBig2, caso2, 1);
    if (size_t(kPhase2Colour) < card.size() && card[kPhase2Colour]) card[kPhase2Colour]->interactable = true;
    // Stays off until fase2_2 turns it back on, together with the change from the second hint to
    // the third.
    intercatWithCircles = false;
    if (animazione.size() > 1 && animazione[1]) animazione[1]->setActive(true);
}

void lightManager::fase2_2() {
    intercatWithCircles = true;
    if (animazione.size() > 1 && animazione[1]) animazione[1]->setActive(false);
    if (animazione.size() > 2 && animazione[2]) animazione[2]->setActive(true);
}

// Turns a scene object into the current practice cube. The index colori must be 0 or 1, as it goes
// into coloriAvanzati unchecked. The case is assigned before getCubes() and the colours after it,
// and only then is the cube recorded as current, so a missing object or CubeManager leaves the
// previous one in place.
void lightManager::setCube(ObjectRef cube, const Cube& cubeCase, int colori) {
    if (!cube) return;
    // Its first activation makes it a tutorial cube: still, on this palette.
    cube->setActive(true);
    CubeManager* made = cube->getComponent<CubeManager>();
    if (!made) {
        engine().log("lightManager: " + cube->path() + " has no CubeManager; no tutorial cube");
        return;
    }
    made->cube = cubeCase;
    made->getCubes();
    const std::vector<int>& colours = coloriAvanzati[size_t(colori)];
    std::array<int, 9> cells{};
    // Copies nine entries at most; cells that a shorter list does not reach keep palette index 0.
    std::copy_n(colours.begin(), std::min(colours.size(), cells.size()), cells.begin());
    made->assignAdvancedColor(cells);
    currentCubeManager = made;
    lastCube_scriptable = made->cube;
}

void lightManager::finishCube() {
    lineMode = false;
    deleteLines();
    // Hides every hint rather than the one on show, so the same call serves both phases.
    for (const ObjectRef& hint : animazione)
        if (hint) hint->setActive(false);
}

void lightManager::wrongFilled() {
    // Tests for exactly zero: once further wrong fills take the count to -1 and below, the panel
    // is not opened again.
    if (lives == 0) lose();
}

void lightManager::lose() {
    if (wrong_panel) wrong_panel->setActive(true);
}

}  // namespace cf::game
