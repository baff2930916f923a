#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "play/Cube.h"
#include "play/FillPad.h"

namespace cf {
class Animator;
class Button;
class Label;
}  // namespace cf

namespace cf::game {

// The tutorial's own swipe flag, apart from the run controller's.
struct lightManagerShared {
    bool isSwiping = false;
};

// The tutorial run: three steps on two fixed cubes. An info panel explains
// each step and counts them (1/3, 2/3, 3/3); its button sets up the next
// cube, and after the third text the tutorial is stored as done and the game
// opens. The pad is the run's own (FillPad) with no sounds, no missions, no
// pause, one life, and a gate (intercatWithCircles) that holds the pad still
// while a hint explains the swipe.
class lightManager : public FillPad {
    CF_COMPONENT(lightManager)
    // The settings-store key that says the tutorial was finished once.
    static constexpr const char* kTutorialKey = "Tutorial";

    lightManager();

    int language = 0;
    int step = -1;
    int punti = 0;
    // lives, colorStatment, isPc, lineMode, toCheck, animatingColors,
    // refreshLines, canCheck and the other pad fields are FillPad's.
    bool intercatWithCircles = false;
    std::vector<Ref<Button>> card;
    ObjectRef cubeBig, cubeBig2;
    Cube caso, caso2;
    std::vector<int> coloriAvanzati1, coloriAvanzati2;
    std::vector<std::vector<int>> coloriAvanzati;
    std::vector<ObjectRef> animazione;
    ObjectRef tutorialInfo;
    Ref<Animator> tutorialInfo_anim;
    Ref<Label> tutorialInfo_txDescription;
    Ref<Label> tutorialInfo_steps;
    std::array<std::string, 2> tutorialInfo_description1, tutorialInfo_description2, tutorialInfo_description3;
    std::vector<std::array<std::string, 2>> tutorialInfo_description;
    Ref<Label> tx_lives, tx_punti;
    ObjectRef wrong_panel;
    ObjectRef fadeObject;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void awake() override;
    void start() override;
    void update() override;
    // One line naming what makes the scene unplayable; empty when it is fine.
    std::string validate() const override;

    void tutorialInfo_setInfo(int points);
    void tutorialInfo_button();
    void tutorialInfo_disactive();
    void fase1();
    void fase2_1();
    void fase2_2();
    void setCube(ObjectRef cube, const Cube& cubeCase, int colori);
    void finishCube();
    void lose();

protected:
    bool& swipingFlag() override;
    bool padOpen() const override { return intercatWithCircles; }
    void refreshLabels() override;
    void wrongFilled() override;
    bool marksTakeColour() const override { return false; }

private:
    lightManagerShared* shared_ = nullptr;
    // The info panel is closing: its button takes nothing until it shows
    // again, so a held key cannot run a step twice.
    bool infoClosing_ = false;
};

}  // namespace cf::game
