#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/InputDriven.h"
#include "platform/Ref.h"
#include "platform/Sequence.h"

namespace cf {
class Animator;
class Label;
}  // namespace cf

namespace cf::game {

class SoundManager;
class achievmentsManager;
class timeManager;

// The main menu: a short intro, the main view, and the sections (missions
// board, info, settings, exit confirmation, tutorial slides) that open and
// close with animations. Escape closes the open section, or asks to quit
// from the main view; until the tutorial run has been finished once, the
// slides open by themselves after the intro.
//
// While a section animates the menu takes no click, key or Escape: a Back
// pressed during an opening would otherwise end with the main view hidden
// and no section in front.
class MenuScript : public InputDriven {
    CF_COMPONENT(MenuScript)
    std::array<std::string, 2> Version;
    Ref<Animator> Anim_MainMenu;
    Ref<Animator> Anim_Others;  // plays the section animations
    float time = 0.35f;         // how long a section animation lasts
    bool animationTopDown = true;
    ObjectRef Section_Achievments, Section_Info, Section_Settings, Section_Exit, Section_tutorial;
    // The main view; element 1 shows after the intro, 2 to 8 animate.
    std::vector<ObjectRef> Main_UI;
    ObjectRef Lines;
    ObjectRef x, x2;  // the marks that say the music is off
    ObjectRef fade;
    ObjectRef achievmentInfo;  // the mission detail card
    ObjectRef leaderIcon;
    ObjectRef iosTester;
    Ref<Label> Tx_version;
    Ref<Label> tx_musicText;
    Ref<Label> day0_text;
    ObjectRef Info_iosOptions;
    ObjectRef Info_defaultOptions;
    ObjectRef startAnim;
    ObjectRef songManager, languageSelector, achievment, fps;
    Ref<SoundManager> soundMan;
    Ref<achievmentsManager> achiManager;
    Ref<timeManager> TimeManager;
    int language = 0;
    bool isSection = false;
    bool isStart = true;
    bool isAnimating = false;
    bool showingTutorial = false;
    bool haveToShowTurorial = false;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    std::string validate() const override;
    void awake() override;
    void start() override;
    void update() override;

    void Bt_Achievments(std::string trigger);
    void Bt_Info(std::string trigger);
    void bt_Settings(std::string trigger);
    void bt_exitGame();
    void Bt_Back(std::string trigger);
    void bt_confirmExit();
    void Bt_tutorial();
    void bt_music();
    void checkMusic();
    void showFPS();
    void Bt_LeaderBoard();
    void day0();
    void loadScenes(std::string scene);
    void LoadScene(int index);
    void openURL(std::string url);
    void enableInfoAchievment();
    void deleteBox();
    void playSFXX();
    void EnableUI(GameObject* ui, bool state);
    void EnableStart(bool statement);
    void setHome(bool principal);
    void checkTutorial();

private:
    Sequence shutDownAnim();
    Sequence AnimateSection(std::string _trigger);
    Sequence ReturnAnimation(std::string _trigger);
    Sequence disableForTutorial();
    // Opens a section from the main view; false while the menu is busy.
    bool openSection(const ObjectRef& section, const std::string& trigger);
    // The detail card of a mission is open over the board.
    bool detailCardOpen() const;

    bool ready_ = false;  // the managers were found
};

}  // namespace cf::game
