#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"
#include "play/Cube.h"
#include "play/FillPad.h"
#include "play/mysteryBoxes.h"

namespace cf {
class Animator;
class Image;
class Label;
}  // namespace cf

namespace cf::game {

class CubeManager;
class Game_colorTransitions;
class SoundManager;
class achievmentsManager;
class selectorManager;
class timeManager;

// What the run controller keeps for the whole launch rather than for one
// run: these outlive the game scene.
struct gameManagerShared {
    bool isSwiping = false;
    int screenCostant = 0;
    std::vector<ObjectRef> allNotifyStatic;
    int showed = 0;
    int total = 0;
    ObjectRef staticNumber;
    Ref<Label> tx_staticNumber;
};

// The run controller: one per load of the game scene. It spawns the cubes,
// keeps the last ten in a ring, names the target the pad fills, speeds the
// field up after every clear, and keeps the score, lives and labels.
//
// The pad and its swipe lines are the shared FillPad (its fields are listed
// here in the dump); game over, perfect feedback, mystery boxes and
// notification cards are operations of this same class, each in its own
// gameManager*.cpp file.
class gameManager : public FillPad {
    CF_COMPONENT(gameManager)
    // The settings-store key of the best final score.
    static constexpr const char* kRecordKey = "record";

    gameManager();

    std::vector<mysteryBoxes> box_cases;
    std::vector<Color32> colorDeath;
    SpriteRef recordSprite;
    std::array<std::string, 2> recordDescription;
    std::array<std::string, 2> recordTitle;
    std::vector<Cube> cube;
    std::array<ObjectRef, 9> vfxObject;
    ObjectRef sceneLoader;
    std::array<ObjectRef, 10> lastCube;
    ObjectRef skillTitle;
    std::array<ObjectRef, 3> star_obj;
    TemplateRef CubePref;
    TemplateRef mysteryBox_prefab;
    TemplateRef mysteryEffect_prefab;
    TemplateRef pointsAdder_prefab;
    TemplateRef notify_prefab, advancedNotify_prefab;
    ObjectRef panelAdvancedNotify, panelNotify;
    ObjectRef panel;
    ObjectRef thisCanvas;
    ObjectRef mainCanvas;
    int points = 0;
    // lives, with the pad's other fields, is FillPad's.
    Ref<Label> tx_points, tx_lives, tx_level;
    Ref<Label> songName;
    Ref<Animator> deadAnim, pauseAnim;
    ObjectRef pausePanel, deadPanel;
    ObjectRef panelPerfect;
    Ref<Image> death;
    Ref<Label> scoredPoints, tx_record, earnedPoints;
    Ref<Label> day0_text;
    bool isPause = false;
    float time = 0;
    bool HavetoAssign = false;
    bool forcedPerfect = false;
    bool JustStart = true;
    int NumberCubes = -1;
    int totalCubes = 0;
    int currentCube = 0;
    int costant_points = 1;
    // screenCostant is class-wide: see gameManagerShared.
    float currentSpeed = 0;
    float accelerazione = 0;
    float nPerfetti = 0;
    float nPerfettiTotali = 0;
    float skills = 0;
    float speed = 0;
    int numberCases = 0;
    std::vector<int> listaNumeri;
    int currentCase = 0;
    int mystery = 0;
    int level = 0;
    ObjectRef numberNotifics;
    Ref<Label> txNumberNotifics;
    ObjectRef x, x2;
    Ref<selectorManager> selector;
    bool isDead = false;
    ObjectRef songManager;
    Ref<SoundManager> soundMan, soundManager;
    ObjectRef languageSelector;
    ObjectRef achievment;
    Ref<achievmentsManager> managerAchievment;
    Ref<timeManager> TimeManager;
    int language = 0;
    int pointsToReach = 0;
    int record = 0;
    bool isEffecting = false;
    bool goalCompleted = false;
    bool haveToShowNotifics = false;
    bool isPlaying = true;
    bool hasNotifyRecord = false;
    // isSwiping is class-wide: see gameManagerShared.
    Ref<Game_colorTransitions> sfondi;
    int iSfondi = 0, iSfondiPrev = 0;
    std::vector<ObjectRef> allNotify;  // the others are class-wide
    Ref<Animator> arrows;

    // The launch-wide fields; set on creation.
    gameManagerShared& shared() const { return *shared_; }

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void awake() override;
    void start() override;
    // One line naming what makes the scene unplayable; empty when it is fine.
    std::string validate() const override;

    // --- spawning, the ring and scoring
    void RandomLogics();
    void SpawnCube();
    void assignCube(int index);
    void finalStuff(bool perfection, std::vector<int> lista);
    Sequence disactiveVFX(std::vector<int> mancanti);
    void addPoints(int value);
    void updateUI();
    void setGoal();
    void checkMusic();
    void bt_musica();
    void setSongName();
    void day0();
    void printer(std::string top);
    void analytics_start();
    void analytics_end(int loacal_score);

    // --- game over (gameManagerGameOver.cpp)
    void lose();

    // --- notification cards (gameManagerNotify.cpp)
    void notify(SpriteRef icon, std::string description, std::string title);
    void setAdvancedNotify();
    void deleteSmallNotify(const std::vector<GameObject*>& dest);
    // Class-wide: shows the next card of the last game over's stack.
    static void nextNotify(Engine& engine);

    // --- where the pad parts from the tutorial's (gameManagerPad.cpp)
    void update() override;

    // --- perfect feedback (gameManagerPerfect.cpp)
    void completedPerfect();
    void showPerfectPanel();
    void pointsAdder(int amount);
    void disablePerfectPanel();

    // --- mystery boxes (gameManagerMystery.cpp)
    void mysteryBoxStart();
    Sequence destroyAfterShowing(float t, ObjectRef man, std::string trigger);
    Sequence mystery_points(float lasting);
    Sequence mystery_colors(float lasting);
    void mystery_lives();

    // --- game over, results and pause (gameManagerGameOver.cpp)
    Sequence destroyPreviusSession();
    void stars();
    Sequence spawnStars(ObjectRef star, float after);
    Sequence setPointText(int punti, Ref<Label> testo, float delay);
    void Exit();
    void Restart(float _time);
    Sequence waitFor(float after, int index);
    void bt_leaderBoard();
    void pause();
    void exitPause();
    // Leaving the window (focus lost or minimised) pauses a running run, and
    // so does the calendar opening over it.
    void onApplicationFocus(bool hasFocus) override;
    void onApplicationPause(bool minimised) override;
    void pauseIfRunning();

protected:
    bool& swipingFlag() override;
    bool padOpen() const override;
    bool coloursOpen() const override;
    bool padPause() override;
    void padClicked() override;
    void colourChosen() override;
    void refreshLabels() override;
    void wrongFilled() override;

private:
    // Null until awake, so that content can be read before the object exists.
    gameManagerShared* shared_ = nullptr;
    bool ready_ = false;  // the managers of the boot path were found
};

}  // namespace cf::game
