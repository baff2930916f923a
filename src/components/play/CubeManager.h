#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "play/Cube.h"

namespace cf {
class Animator;
}  // namespace cf

namespace cf::game {

class gameManager;
class lightManager;

// One falling cube: it colours its nine cells when it is made, drops the
// cells its pattern leaves out, falls at the speed it was born with, and
// plays its clear when the last missing cell is filled. The same component
// serves the mystery box (template colours, never a perfect) and the
// tutorial's two fixed cubes.
class CubeManager : public Component {
    CF_COMPONENT(CubeManager)

    bool isMysteryBox = false;
    bool isTutorial = false;
    int punti = 0;
    float speed = 0;
    Cube cube;
    std::vector<int> mancanti;
    Ref<gameManager> GameManager;
    Ref<lightManager> lightmanager;
    ObjectRef VFX;
    std::array<ObjectRef, 9> Cubes;
    std::vector<ObjectRef> VFXcubes;
    ObjectRef manager;
    Ref<Animator> anim;
    int perfect = 0;
    bool isAnimating = false;
    bool isPerfect = false;
    int cube_colorStatment = 0;
    // The run's palette, copied from the controller when the cube is made
    // (five colours: the cube never reads a controller that is gone); empty
    // until then, and for a mystery box, which keeps its template colours.
    std::vector<Color32> cube_color;
    std::array<Color, 9> reportColor{};
    bool forcePerfect = false;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void awake() override;
    void fixedUpdate() override;
    // A cube that does not fall stands still.
    Wake nextWake() const override { return speed != 0 ? Wake::now() : Wake::never(); }
    void onTriggerEnter(GameObject& other) override;

    void getCubes();
    void check(ObjectRef cell, bool isActive, int index);
    void winCheck();
    void wrongAnim();
    void perfection();
    void assignColors();
    void assignPerfect();
    void assignAdvancedColor(const std::array<int, 9>& cubetto);
    void checkPerfection();
    void win();
    void winPerfect();
    void winTutorial();
    void sharedWinLogics();
    void playVFX();
    void DestroyThis();
    void invokeSetInfo();

    // The tint of cell `index`; white when the cell has no image.
    Color cellColor(int index) const;

private:
    void setCellColor(int index, Color c);
};

}  // namespace cf::game
