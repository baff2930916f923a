/*
 * Runs the main menu: its opening, its sections, and the buttons and Escape key that move between
 * them. awake finds the managers by tag, and start goes on only if all were found and the scene's
 * wiring passes its checks. isStart and isSection say which view the player is in, while
 * isAnimating makes the view-changing buttons return early during a transition. openSection leads
 * to AnimateSection and Bt_Back to ReturnAnimation, and these sequences switch the flags once
 * their wait is over.
 */
#include "shell/MenuScript.h"

#include "audio/SoundManager.h"
#include "language/Languages.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/anim/Animator.h"
#include "platform/services/Application.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyboardFocus.h"
#include "progression/achi_table.h"
#include "progression/achievmentsManager.h"
#include "rewards/pointAnimation.h"
#include "rewards/timeManager.h"
#include "services/Rate_Manager.h"
#include "services/playServices.h"
#include "shell/ManagerLookup.h"
#include "shell/fadeManager.h"
#include "shell/fpsCounter.h"

namespace cf::game {

namespace {
// Names the scene in the line managerByTag stops the launch with when a manager is absent.
constexpr const char* kScene = "the menu";
// The main view's elements that carry an animation of their own.
constexpr size_t kFirstAnimated = 2, kLastAnimated = 8;
// A section closed after this long in the menu may ask for a rating.
constexpr double kRatePromptAfter = 20;
}  // namespace

void MenuScript::fields(Binder& b) {
    b.field("Version", Version);
    b.field("Anim_MainMenu", Anim_MainMenu);
    b.field("Anim_Others", Anim_Others);
    b.field("time", time);
    b.field("animationTopDown", animationTopDown);
    b.field("Section_Achievments", Section_Achievments);
    b.field("Section_Info", Section_Info);
    b.field("Section_Settings", Section_Settings);
    b.field("Section_Exit", Section_Exit);
    b.field("Section_tutorial", Section_tutorial);
    b.field("Main_UI", Main_UI);
    b.field("Lines", Lines);
    b.field("x", x);
    b.field("x2", x2);
    b.field("fade", fade);
    b.field("achievmentInfo", achievmentInfo);
    b.field("leaderIcon", leaderIcon);
    b.field("iosTester", iosTester);
    b.field("Tx_version", Tx_version);
    b.field("tx_musicText", tx_musicText);
    b.field("day0_text", day0_text);
    b.field("Info_iosOptions", Info_iosOptions);
    b.field("Info_defaultOptions", Info_defaultOptions);
    b.field("startAnim", startAnim);
    b.field("songManager", songManager);
    b.field("languageSelector", languageSelector);
    b.field("achievment", achievment);
    b.field("fps", fps);
    b.field("soundMan", soundMan);
    b.field("achiManager", achiManager);
    b.field("TimeManager", TimeManager);
    b.field("language", language);
    b.field("isSection", isSection);
    b.field("isStart", isStart);
    b.field("isAnimating", isAnimating);
    b.field("showingTutorial", showingTutorial);
    b.field("haveToShowTurorial", haveToShowTurorial);
}

void MenuScript::methods(Methods& m) {
    m.method("Bt_Achievments", &MenuScript::Bt_Achievments);
    m.method("Bt_Info", &MenuScript::Bt_Info);
    m.method("bt_Settings", &MenuScript::bt_Settings);
    m.method("bt_exitGame", &MenuScript::bt_exitGame);
    m.method("Bt_Back", &MenuScript::Bt_Back);
    m.method("bt_confirmExit", &MenuScript::bt_confirmExit);
    m.method("Bt_tutorial", &MenuScript::Bt_tutorial);
    m.method("bt_music", &MenuScript::bt_music);
    m.method("checkMusic", &MenuScript::checkMusic);
    m.method("showFPS", &MenuScript::showFPS);
    m.method("Bt_LeaderBoard", &MenuScript::Bt_LeaderBoard);
    m.method("day0", &MenuScript::day0);
    m.method("loadScenes", &MenuScript::loadScenes);
    m.method("LoadScene", &MenuScript::LoadScene);
    m.method("openURL", &MenuScript::openURL);
    m.method("enableInfoAchievment", &MenuScript::enableInfoAchievment);
    m.method("deleteBox", &MenuScript::deleteBox);
    m.method("playSFXX", &MenuScript::playSFXX);
    m.method("setHome", &MenuScript::setHome);
}

std::string MenuScript::validate() const {
    // EnableStart restarts the animations of elements 2 to 8, so a list of 8 is refused and 9 is
    // the smallest that passes.
    if (Main_UI.size() <= kLastAnimated)
        return "Main_UI: the main view needs at least " + std::to_string(kLastAnimated + 1) + " elements, found " +
               std::to_string(Main_UI.size());
    return {};
}

void MenuScript::awake() {
    if (animationTopDown && startAnim) startAnim->setActive(true);
    Engine& e = engine();
    TimeManager = managerByTag<timeManager>(e, "time", kScene);
    soundMan = managerByTag<SoundManager>(e, "song", kScene, &songManager);
    Languages* lang = managerByTag<Languages>(e, "language", kScene, &languageSelector);
    achiManager = managerByTag<achievmentsManager>(e, "achievment", kScene, &achievment);
    // managerByTag has already reported the failure. ready_ is set only below this line, and start
    // does nothing without it.
    if (!TimeManager || !soundMan || !lang || !achiManager) return;
    language = lang->currentLanguage;
    checkMusic();
    fps = e.findWithTag("fps");
    if (day0_text) day0_text->text = std::to_string(TimeManager->day0);
    ready_ = true;
}

void MenuScript::start() {
    if (!ready_) return;
    if (std::string problem = validate(); !problem.empty()) {
        engine().fail("MenuScript on " + gameObject().path() + ": " + problem);
        return;
    }
    // The card may be null here, when achievmentInfo is unset or lacks the component; boardProblem
    // receives that null and decides whether the board can work.
    const achi_table* card = achievmentInfo ? achievmentInfo->getComponent<achi_table>() : nullptr;
    if (std::string problem = achiManager->boardProblem(card); !problem.empty()) {
        engine().fail("the missions board: " + problem);
        return;
    }
    EnableUI(Info_defaultOptions.get(), true);
    EnableUI(iosTester.get(), false);
    // Only languages 0 and 1 pick an entry of Version; with another one the label keeps its scene
    // text.
    if (Tx_version && language >= 0 && language < 2) Tx_version->text = Version[size_t(language)];
    startSequence(shutDownAnim());
    achiManager->refreshLanguage();
    achiManager->restore();
    // This may come after startSequence because shutDownAnim reads the tutorial flag only once its
    // waits, one second in all, are over.
    checkTutorial();
}

// The tutorial is due as long as the store gives an empty string for its key; what a stored value
// says does not matter.
void MenuScript::checkTutorial() { haveToShowTurorial = engine().store().getString("Tutorial").empty(); }

Sequence MenuScript::shutDownAnim() {
    co_await seconds(0.3f);
    co_await seconds(0.7f);
    // Pairs with awake, which switched the intro on under the same animationTopDown condition.
    if (animationTopDown) EnableUI(startAnim.get(), false);
    // A section that finished opening during the intro has cleared isStart, so this element is not
    // brought back behind it.
    if (isStart && Main_UI.size() > 1) EnableUI(Main_UI[1].get(), true);
    // Bt_tutorial checks the view again, so the automatic tutorial is skipped when a section is
    // open or still moving in.
    if (haveToShowTurorial) Bt_tutorial();
}

void MenuScript::update() {
    if (isAnimating || showingTutorial) return;
    if (!engine().input().getKeyDown("escape")) return;
    // Escape belongs to the panel in front: the detail card closes by
    // itself, and a panel of another manager (a new level, the calendar)
    // is left to its own keys. The intro holds the keyboard while it
    // covers the screen, but Escape still asks to quit.
    GameObject* front = engine().keyboardFocus().frontScope(engine());
    // Returning here spends the key press on the card; otherwise the same press would also close
    // the section beneath it.
    if (detailCardOpen() && front == achievmentInfo.get()) {
        if (auto* card = achievmentInfo->getComponent<achi_table>()) card->exit();
        return;
    }
    // No scope in front counts as the menu's own, as do the intro and the four sections that
    // ReturnAnimation closes.
    const bool ours = !front || front == &gameObject() || front == startAnim.get() ||
                      front == Section_Achievments.get() || front == Section_Info.get() ||
                      front == Section_Settings.get() || front == Section_Exit.get();
    if (!ours) return;
    if (isSection) Bt_Back("Back");
    else if (isStart) bt_exitGame();
}

// Activates the section before its trigger is set, so that it is there to be animated. The result
// tells the caller whether the section opened: false means a transition was running or the main
// view was not the current one.
bool MenuScript::openSection(const ObjectRef& section, const std::string& trigger) {
    if (isAnimating || !isStart) return false;
    EnableUI(section.get(), true);
    startSequence(AnimateSection(trigger));
    return true;
}

void MenuScript::Bt_Achievments(std::string trigger) {
    // A refused press stops here, so the rows of a board already on screen are neither destroyed
    // nor filled again.
    if (!openSection(Section_Achievments, trigger)) return;
    deleteBox();
    achiManager->setPrefab();
}

void MenuScript::Bt_Info(std::string trigger) { openSection(Section_Info, trigger); }

void MenuScript::bt_Settings(std::string trigger) { openSection(Section_Settings, trigger); }

void MenuScript::bt_exitGame() { openSection(Section_Exit, "Exit"); }

void MenuScript::Bt_Back(std::string trigger) {
    if (isAnimating || !isSection) return;
    playSFXX();
    startSequence(ReturnAnimation(trigger));
}

void MenuScript::bt_confirmExit() {
    if (isAnimating) return;
    playSFXX();
    engine().quit();
}

// The main view stays visible during the `time` seconds the section needs to move in, and is
// hidden only afterwards. The flags change in the same step, so no frame sees a half-switched
// state.
Sequence MenuScript::AnimateSection(std::string _trigger) {
    playSFXX();
    isAnimating = true;
    if (Anim_Others) Anim_Others->setTrigger(_trigger);
    co_await seconds(time);
    EnableStart(false);
    isAnimating = false;
    isSection = true;
    isStart = false;
}

// Works in the reverse order of AnimateSection: the main view returns before the wait, so it is
// already behind the section as that leaves. All four sections are then switched off, which saves
// tracking which one was open.
Sequence MenuScript::ReturnAnimation(std::string _trigger) {
    isAnimating = true;
    EnableStart(true);
    if (Anim_Others) Anim_Others->setTrigger(_trigger);
    co_await seconds(time);
    EnableUI(Section_Info.get(), false);
    EnableUI(Section_Settings.get(), false);
    EnableUI(Section_Exit.get(), false);
    EnableUI(Section_Achievments.get(), false);
    isAnimating = false;
    isSection = false;
    isStart = true;
    // Each late return may call this, since showRateWindows itself keeps the prompt to once per
    // launch.
    if (engine().time().timeSinceLevelLoad() > kRatePromptAfter) Rate_Manager::showRateWindows(engine());
}

// Unlike a section, the tutorial hides the main view at once. showingTutorial blocks a second
// start and keeps update from acting on Escape.
void MenuScript::Bt_tutorial() {
    if (isAnimating || !isStart || showingTutorial) return;
    playSFXX();
    startSequence(disableForTutorial());
    EnableUI(Section_tutorial.get(), true);
    EnableStart(false);
    showingTutorial = true;
}

Sequence MenuScript::disableForTutorial() {
    isAnimating = true;
    co_await seconds(0.67f);
    // From here the tutorial counts as a section, so openSection refuses the other section
    // buttons.
    isSection = true;
    isStart = false;
    isAnimating = false;
    EnableUI(Section_Settings.get(), false);
}

void MenuScript::bt_music() {
    if (isAnimating) return;
    playSFXX();
    if (soundMan) soundMan->pause();
    // The marks change at once in answer to the press; half a second later checkMusic sets them
    // again from the sound manager.
    flipMarks(x.get(), x2.get());
    invoke("checkMusic", 0.5f);
}

void MenuScript::checkMusic() {
    showMarksIfSilent(soundMan.get(), x.get(), x2.get());
    // Without a current song the label keeps the text it had.
    if (tx_musicText && soundMan && soundMan->currentSong()) tx_musicText->text = currentSongName(soundMan.get());
}

void MenuScript::showFPS() {
    if (isAnimating) return;
    playSFXX();
    if (auto* counter = fps ? fps->getComponent<fpsCounter>() : nullptr) counter->changeFps();
}

void MenuScript::Bt_LeaderBoard() {
    if (isAnimating) return;
    playSFXX();
    playServices::showLeaderBoard(engine());
}

void MenuScript::day0() {
    if (isAnimating) return;
    if (TimeManager) TimeManager->showPanel();
}

void MenuScript::loadScenes(std::string scene) {
    if (isAnimating) return;
    playSFXX();
    // Without a fade object, or a fadeManager on it, the scene changes directly.
    auto* loader = fade ? fade->getComponent<fadeManager>() : nullptr;
    if (loader) loader->loadWithFade(scene);
    else engine().loadScene(scene);
}

void MenuScript::LoadScene(int index) {
    if (isAnimating) return;
    engine().loadScene(index);
}

void MenuScript::openURL(std::string url) {
    if (isAnimating) return;
    // A failed opening is only logged; the menu carries on as before.
    if (!engine().app().openURL(url)) engine().log("the menu could not open " + url);
}

void MenuScript::enableInfoAchievment() {
    // The toggle follows the card's own flag, whereas detailCardOpen also needs its parents
    // active: a card left on inside a hidden section does not count as open.
    if (achievmentInfo) achievmentInfo->setActive(!achievmentInfo->activeSelf());
}

bool MenuScript::detailCardOpen() const { return achievmentInfo && achievmentInfo->activeInHierarchy(); }

void MenuScript::deleteBox() {
    // Finds the rows by tag, so no list of them has to be kept.
    for (GameObject* row : engine().findGameObjectsWithTag("boxes")) engine().destroy(row);
}

void MenuScript::playSFXX() {
    if (soundMan) soundMan->PlaySFX(kClickSound, false);
}

void MenuScript::EnableUI(GameObject* ui, bool state) {
    // Accepting null here lets callers pass optional scene references without a check of their
    // own.
    if (ui) ui->setActive(state);
}

// Switches every main view element. When showing, it also initialises the point animations again,
// after the loop above has made their objects active; when hiding, it stops before that.
void MenuScript::EnableStart(bool statement) {
    for (auto& element : Main_UI) EnableUI(element.get(), statement);
    if (!statement) return;
    for (size_t i = kFirstAnimated; i <= kLastAnimated && i < Main_UI.size(); ++i)
        if (GameObject* element = Main_UI[i].get())
            if (auto* animation = element->getComponent<pointAnimation>()) animation->Initialize();
}

// Changes only the two flags, always to opposite values; no object is shown or hidden, so the
// caller has to match the view to them.
void MenuScript::setHome(bool principal) {
    isStart = principal;
    isSection = !principal;
}

}  // namespace cf::game
