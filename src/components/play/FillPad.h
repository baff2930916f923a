#pragma once
#include <array>
#include <vector>

#include "platform/InputDriven.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "play/Cube.h"
#include "play/lineManager.h"

namespace cf::game {

class CubeManager;

// The 3x3 fill pad and its swipe segments, as both controllers play it (the
// run's and the tutorial's): the per-frame keys, mouse and touches, pressing
// and entering pad cells, judging each against the target cube, the colour
// choice and the pad reset after a clear. Both controllers' updates only
// read the frame's input, so a pad waiting for the player lets the window
// sleep.
//
// The controllers part only at the hooks below (sounds, missions, when the
// pad is shut, what a wrong fill leads to, how a mark is coloured, the
// pause). The pad's fields are bound here once, for the scene files and the
// dump of either controller; each controller binds its own besides.
class FillPad : public InputDriven, public SwipeOwner {
public:
    FillPad() { canCheck.fill(true); }

    std::vector<Color32> color;
    int colorStatment = 0;
    std::array<ObjectRef, 9> lines;
    std::vector<ObjectRef> pointer;
    ObjectRef activePointer;
    TemplateRef swipe_prefab;
    ObjectRef lineCanvas;
    int lives = 0;
    bool lineMode = false;
    std::array<bool, 9> canCheck{};
    bool isPc = false;
    bool toCheck = false;
    Ref<CubeManager> currentCubeManager;
    Cube lastCube_scriptable;
    bool refreshLines = false;
    ObjectRef previousLine;
    Ref<lineManager> prevLineManager;
    bool animatingColors = false;

    // --- input (keys and mouse when isPc, touches otherwise)
    void padInput();
    void Press(int index_);
    void hover(int index_);
    void exitHover(int index_);
    Sequence doIt(int index);
    void shareCode_cubeUI(int index);
    void check(bool cubeToCheck, int _index);
    void startLine(int index);
    void spawnLine(int index, bool active);

    // --- colours
    void changeColor(int index);
    void colorCubesUI(int col);
    void stopAnimatingColors();
    Sequence disactivePointer(ObjectRef obj);

    // --- the pad reset after a clear
    void deleteLines();
    void playAnim();
    void disactive();

    // --- the swipe segments
    void swipeLineLogic(int indice);
    void createSwipeLine(int intero);
    void swipeReleased() override;

protected:
    // The pad's fields, as scene files set them and the dump shows them.
    void padFields(Binder& b);
    // The pad's names reachable by content, buttons and delayed calls.
    void padMethods(Methods& m);

    // The controller's flag saying a segment follows the pointer; each
    // controller keeps its own, for the launch.
    virtual bool& swipingFlag() = 0;
    // Pad cells take presses and entries.
    virtual bool padOpen() const { return true; }
    // Colour changes are taken.
    virtual bool coloursOpen() const { return true; }
    // The pause keys (p, Escape); false when the controller has no pause,
    // so those keys are not in its map at all.
    virtual bool padPause() { return false; }
    // A pad cell was pressed or entered and judged.
    virtual void padClicked() {}
    // A colour change was taken.
    virtual void colourChosen() {}
    // The lives and points labels.
    virtual void refreshLabels() = 0;
    // After a wrong fill took its life and played the cube's "wrong".
    virtual void wrongFilled() = 0;
    // spawnLine paints a mark in the selected colour before showing it.
    virtual bool marksTakeColour() const { return true; }

    bool hasLivingTarget() const;

private:
    void desktopInput();
    void touchInput();
    bool isCellInput(int index) const;
    void startDoIt(int index);
    void destroySwipeLines();
};

}  // namespace cf::game
