// The language index (first launch, later launches), the translated labels
// and the language chooser as the game's content builds it.
#include <gtest/gtest.h>

#include "app/Launch.h"
#include "app/Wiring.h"
#include "language/Languages.h"
#include "language/language_scene.h"
#include "language/textTranslator.h"
#include "platform/Engine.h"
#include "platform/anim/Animator.h"
#include "platform/content/ContentScenes.h"
#include "platform/services/RecordingApplication.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

using namespace cf;
using namespace cf::game;

namespace {

constexpr double kFrame = 1.0 / 60.0;

// The language is settled while the component is being added, without a frame, so the store and
// the device's language must be set before this is called.
Languages* makeHolder(Engine& e) {
    GameObject* o = e.createObject("Languages");
    o->tag = "language";
    return o->addComponent<Languages>();
}

// The cast is unchecked: it holds only while the engine's application is the recording one, as in
// an engine made without any other.
void setDevice(Engine& e, const std::string& language) {
    static_cast<RecordingApplication&>(e.app()).setSystemLanguage(language);
}

}  // namespace

TEST(Languages, TheFirstLaunchFollowsTheDeviceAndStoresTheChoiceAtOnce) {
    struct Case {
        const char* device;
        const char* stored;  // before the launch
        int index;
        const char* storedAfter;
    };
    // With "7" stored, the Italian device decides and 1 replaces it. " 1" has a leading space and
    // is no match either: the English device gives 0, where a lenient reading would have given 1.
    const Case cases[] = {
        {"Italian", "", 1, "1"},
        {"English", "", 0, "0"},
        {"German", "", 0, "0"},
        {"Unknown", "", 0, "0"},
        // A later launch keeps what was stored, whatever the device says.
        {"English", "1", 1, "1"},
        {"Italian", "0", 0, "0"},
        // A value we never write counts as no choice yet.
        {"Italian", "7", 1, "1"},
        {"English", " 1", 0, "0"},
    };
    for (const Case& c : cases) {
        Engine e;
        setDevice(e, c.device);
        // An empty string in the table means that nothing is stored at all, as on a first launch.
        if (*c.stored) e.store().setString("Language", c.stored);
        Languages* holder = makeHolder(e);
        EXPECT_EQ(holder->currentLanguage, c.index) << c.device << " / " << c.stored;
        EXPECT_EQ(e.store().getString("Language"), c.storedAfter) << c.device << " / " << c.stored;
    }
}

TEST(Languages, AStoredValueOutsideTheTwoLanguagesIsReported) {
    Engine e;
    e.store().setString("Language", "fr");
    makeHolder(e);
    // Stops the test here if nothing was logged, since back() on an empty list is undefined.
    ASSERT_FALSE(e.logLines().empty());
    EXPECT_NE(e.logLines().back().find("Language \"fr\""), std::string::npos);
}

TEST(TextTranslator, ShowsItsPairInTheHolderLanguageAndInitialisesWhenAskedFirst) {
    Engine e;
    setDevice(e, "Italian");
    Languages* holder = makeHolder(e);
    GameObject* o = e.createObject("Title");
    auto* label = o->addComponent<Label>();
    // Built apart and attached only once its fields are set, so that attaching already sees
    // playOnAwake switched off. The object owns it from then on, and the returned pointer merely
    // refers to it.
    auto t = std::make_unique<textTranslator>();
    // The position in the pair is the language index: 0 is English, 1 is Italian.
    t->stringTesto = {"PAUSED", "IN PAUSA"};
    t->playOnAwake = false;
    auto* translator = static_cast<textTranslator*>(o->attach(std::move(t), true));
    EXPECT_EQ(label->text, "");  // nothing until someone asks
    translator->refreshLanguage();
    EXPECT_EQ(label->text, "IN PAUSA");
    holder->setLanguage(0);
    translator->refreshLanguage();
    EXPECT_EQ(label->text, "PAUSED");
    EXPECT_EQ(translator->language, 0);
}

TEST(TextTranslator, NamesKeysAsThePlayersLayoutPrintsThem) {
    Engine e;
    makeHolder(e);
    GameObject* o = e.createObject("Hint");
    auto* label = o->addComponent<Label>();
    auto t = std::make_unique<textTranslator>();
    t->stringTesto = {"keys {key:q}{key:w}, {key:escape} {key:nope}", "tasti {key:q}{key:w}"};
    t->playOnAwake = false;
    auto* translator = static_cast<textTranslator*>(o->attach(std::move(t), true));
    // Without a keyboard (headless) the positions' own names show.
    translator->refreshLanguage();
    EXPECT_EQ(label->text, "keys QW, ESCAPE {key:nope}");
    // An AZERTY keyboard prints a and z on the keys named q and w.
    e.input().setKeyLabels([](const std::string& key) -> std::string {
        if (key == "q") return "a";
        if (key == "w") return "z";
        return "é";
    });
    translator->refreshLanguage();
    EXPECT_EQ(label->text, "keys AZ, É {key:nope}");
    // The content check names the key it does not know.
    EXPECT_EQ(translator->validate(), "stringTesto names a key the game does not know: {key:nope}");
    // Only the English text named an unknown key, so mending that one clears the whole check.
    translator->stringTesto[0] = "keys {key:q}";
    EXPECT_EQ(translator->validate(), "");
}

namespace {

// Runs the real content from Starter into the chooser, so the tests press what a player would find
// there.
class Chooser : public testing::Test {
protected:
    void SetUp() override {
        e.deterministicLoads = true;
        e.setScenes(ContentScenes::open(CUBEFILL_SOURCE_CONTENT, makeRegistry()));
        e.loadSceneNow("Starter");
        frames(1);
        e.loadScene("Language");
        frames(2);
        // A failure here ends SetUp and keeps the test body from running, so no test uses the
        // scene pointer while it is null.
        ASSERT_EQ(e.sceneName(), "Language");
        scene = e.findByPath("Chooser")->getComponent<language_scene>();
    }
    void frames(int n) {
        // Stops early once the game has asked to quit.
        for (int i = 0; i < n && !e.quitRequested(); ++i) e.frame(kFrame);
    }
    Animator& italian() { return *scene->italianAnim; }
    Animator& english() { return *scene->englishAnim; }
    // The path must exist and carry a Label: neither lookup is checked for null.
    std::string text(const char* path) { return e.findByPath(path)->getComponent<Label>()->text; }

    Engine e;
    // Belongs to the loaded Language scene, so it must not be used after a test has moved on to
    // another scene.
    language_scene* scene = nullptr;
};

}  // namespace

TEST_F(Chooser, DoneAppearsWithTheFirstChoiceAndTheLabelsFollowEachChoice) {
    EXPECT_FALSE(e.findByPath("Canvas/Done")->activeSelf());
    EXPECT_EQ(text("Canvas/Title"), "CHOOSE YOUR LANGUAGE");
    scene->bt_italian();
    EXPECT_TRUE(e.findByPath("Canvas/Done")->activeSelf());
    EXPECT_EQ(e.store().getString("Language"), "1");
    EXPECT_EQ(text("Canvas/Title"), "SCEGLI LA TUA LINGUA");
    EXPECT_EQ(text("Canvas/Done/Label"), "FATTO");
    EXPECT_EQ(text("Canvas/Hint"), "Potrai cambiarla più tardi dalle impostazioni del menu.");
    scene->bt_english();
    EXPECT_EQ(e.store().getString("Language"), "0");
    EXPECT_EQ(text("Canvas/Title"), "CHOOSE YOUR LANGUAGE");
    EXPECT_EQ(text("Canvas/Done/Label"), "DONE");
}

TEST_F(Chooser, PressingTheSameLanguageTwiceSetsItTwiceAndNeverUnsetsIt) {
    scene->bt_italian();
    // Looked at before a frame runs, because the animator uses the trigger up when it changes
    // state.
    EXPECT_TRUE(italian().isTriggerSet("set"));
    EXPECT_FALSE(english().isTriggerSet("not"));  // English was never the shown choice
    frames(1);
    EXPECT_EQ(italian().currentState(), "set");
    EXPECT_FALSE(italian().isTriggerSet("set"));
    scene->bt_italian();
    EXPECT_TRUE(italian().isTriggerSet("set"));
    // A second press on the same language sends "set" again and never "not", which is kept for the
    // language being left.
    EXPECT_FALSE(italian().isTriggerSet("not"));
    EXPECT_TRUE(scene->italianSelected);
    frames(1);
    scene->bt_english();
    EXPECT_TRUE(italian().isTriggerSet("not"));
    EXPECT_TRUE(english().isTriggerSet("set"));
    EXPECT_FALSE(scene->italianSelected);
    EXPECT_TRUE(scene->englishSelected);
}

TEST_F(Chooser, DoneGoesThroughStarterToTheMenuInTheChosenLanguage) {
    // Clicks the buttons instead of calling the scene's methods, so the content's own wiring is
    // tested too.
    e.findByPath("Canvas/Italian")->getComponent<Button>()->click();
    e.findByPath("Canvas/Done")->getComponent<Button>()->click();
    // Waits up to 300 frames, 5 s of game time, and stops as soon as the menu is there.
    for (int i = 0; i < 300 && e.sceneName() != "Menu"; ++i) frames(1);
    ASSERT_EQ(e.sceneName(), "Menu");
    EXPECT_EQ(text("Canvas/Main/Play/Label"), "GIOCA");
    EXPECT_EQ(e.findGameObjectsWithTag("language").size(), 1u);
}

TEST(Languages, AHeadlessFirstLaunchReadsTheLocaleVariables) {
    struct Case {
        const char* lcAll;
        const char* lang;
        const char* stored;
    };
    // LC_ALL wins over LANG, an empty LC_ALL counts as not set, and a language other than Italian
    // falls back to English, index 0.
    const Case cases[] = {{"it_IT.UTF-8", "en_US.UTF-8", "1"}, {"", "it_CH", "1"}, {"", "fr_FR.UTF-8", "0"}};
    for (const Case& c : cases) {
        setenv("LC_ALL", c.lcAll, 1);
        // Removed so that a value from the shell running the tests cannot decide the outcome.
        unsetenv("LC_MESSAGES");
        setenv("LANG", c.lang, 1);
        LaunchOptions options;
        options.headless = true;
        // Lets run() come back by itself after two frames.
        options.frames = 2;
        Launch launch(options);
        ASSERT_TRUE(launch.start());
        launch.run();
        EXPECT_EQ(launch.engine().store().getString("Language"), c.stored) << c.lcAll << " / " << c.lang;
    }
    // Cleared so that the last case's values do not reach later tests in this process.
    unsetenv("LC_ALL");
    unsetenv("LANG");
}
