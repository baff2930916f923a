// The main menu as the game's content builds it: the intro, the sections and
// Escape, the tutorial slides, the music switch and the ways out.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "audio/SoundManager.h"
#include "platform/services/RecordingApplication.h"
#include "services/Rate_Manager.h"
#include "shell/fadeManager.h"

using namespace cf;
using namespace cf::test;

namespace {

// Paths run from a root object down, as findByPath takes them. shown() answers false for a missing
// path just as for a hidden object, while click() and text() need the object to exist.
const std::string kExit = "Canvas/Sections/Exit";
const std::string kSettings = "Canvas/Sections/Settings";
const std::string kSlides = "Canvas/Sections/Tutorial";

}  // namespace

TEST(Menu, EscapeFollowsTheMenusStates) {
    MenuScene s(tutorialDone);
    MenuScript& m = s.menu();
    ASSERT_EQ(s.engine.sceneName(), "Menu");

    // The intro: Escape asks to quit.
    ASSERT_TRUE(m.isStart);
    ASSERT_FALSE(m.isSection);
    // key() runs a single frame, so the checks after it see the section while it is still opening.
    s.key("escape");
    EXPECT_TRUE(m.isAnimating);
    EXPECT_TRUE(s.shown(kExit));

    // Opening: ignored.
    s.key("escape");
    // Long enough for the opening to end. Had the second Escape counted, the section would be
    // closing or gone by now instead of settled.
    s.seconds(0.4);
    EXPECT_FALSE(m.isAnimating);
    EXPECT_TRUE(m.isSection);
    EXPECT_FALSE(m.isStart);
    EXPECT_FALSE(s.shown("Canvas/Main/Play"));
    EXPECT_EQ(s.focused(), kExit + "/Card/Back");  // never the confirm button

    // Open: Escape closes it, the main view shows again at once.
    s.key("escape");
    EXPECT_TRUE(m.isAnimating);
    EXPECT_TRUE(s.shown("Canvas/Main/Play"));

    // Closing: ignored.
    s.key("escape");
    s.seconds(0.4);
    EXPECT_FALSE(m.isAnimating);
    EXPECT_TRUE(m.isStart);
    EXPECT_FALSE(m.isSection);
    EXPECT_FALSE(s.shown(kExit));

    // The main view after the intro: Escape asks to quit again.
    s.seconds(1);
    s.key("escape");
    EXPECT_TRUE(s.shown(kExit));
    EXPECT_FALSE(s.engine.quitRequested());
}

TEST(Menu, TheSlidesOpenAfterTheIntroUntilTheTutorialIsDoneAndKeepEscape) {
    MenuScene fresh;
    // The two waits bracket the opening: still hidden at 0.9 s, shown by 1.1 s.
    fresh.seconds(0.9);
    EXPECT_FALSE(fresh.shown(kSlides));
    fresh.seconds(0.2);
    ASSERT_TRUE(fresh.shown(kSlides));
    EXPECT_TRUE(fresh.menu().showingTutorial);
    EXPECT_FALSE(fresh.shown("Canvas/Main/Play"));
    fresh.seconds(0.7);
    EXPECT_TRUE(fresh.menu().isSection);
    EXPECT_EQ(fresh.focused(), kSlides + "/TutorialSlides/Start");
    fresh.key("escape");
    // A full second leaves time for a wrongly accepted Escape to finish its animation and show.
    fresh.seconds(1);
    EXPECT_FALSE(fresh.shown(kExit));
    EXPECT_TRUE(fresh.shown(kSlides));
    // Their button leads into the tutorial run.
    fresh.key("return");
    // Return presses the focused Start button checked above; the wait covers the way into the next
    // scene.
    fresh.seconds(1.5);
    EXPECT_EQ(fresh.engine.sceneName(), "Tutorial");

    MenuScene done(tutorialDone);
    done.seconds(1.2);
    EXPECT_FALSE(done.shown(kSlides));
    EXPECT_TRUE(done.shown("Canvas/Main/Stats"));
    EXPECT_EQ(done.focused(), "Canvas/Main/Play");
}

TEST(Menu, ButtonsAndKeysDoNothingWhileASectionAnimates) {
    MenuScene s(tutorialDone);
    s.seconds(1.2);
    s.click("Canvas/Main/Settings");
    // Three frames in, the section is still opening. click() calls the button directly, whatever
    // is hidden or covered, so it is the menu's own state that has to refuse these clicks.
    s.frames(3);
    s.click(kSettings + "/Card/Back");
    s.click("Canvas/Main/Info");
    s.key("return");  // the focus went to Back as the section opened
    s.seconds(0.5);
    MenuScript& m = s.menu();
    EXPECT_TRUE(m.isSection);
    EXPECT_FALSE(m.isStart);
    EXPECT_TRUE(s.shown(kSettings));
    EXPECT_FALSE(s.shown("Canvas/Sections/Info"));
    EXPECT_FALSE(s.shown("Canvas/Main/Play"));
    // Once open, Back works.
    s.click(kSettings + "/Card/Back");
    s.seconds(0.5);
    EXPECT_TRUE(m.isStart);
    EXPECT_FALSE(s.shown(kSettings));
}

TEST(Menu, ASectionClosedAfterTwentySecondsAsksForTheRatePrompt) {
    // The waits lie on both sides of the limit with room for the section's own time: 18 s plus two
    // half seconds ends near 19 s, still under 20, while 21 s is past it before the section even
    // opens.
    for (double wait : {18.0, 21.0}) {
        MenuScene s(tutorialDone);
        s.seconds(wait);
        s.click("Canvas/Main/Settings");
        s.seconds(0.5);
        s.click(kSettings + "/Card/Back");
        s.seconds(0.5);
        EXPECT_EQ(s.engine.shared<Rate_ManagerShared>().hasAlreadyShow, wait > 20) << "after " << wait << " s";
        GameObject* window = s.engine.shared<Rate_ManagerShared>().window.get();
        // The window exists in both cases; only whether it is active tells them apart.
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->activeInHierarchy(), wait > 20);
    }
}

TEST(Menu, TheMusicButtonTurnsItsMarksAtOnceAndNamesTheSongLater) {
    MenuScene s(tutorialDone);
    s.seconds(1.2);
    s.click("Canvas/Main/Settings");
    s.seconds(0.5);
    const std::string music = kSettings + "/Card/Music";
    // The music has to start switched on, or the first click would turn it on and the checks below
    // would read the wrong way round.
    ASSERT_FALSE(s.shown(music + "/IconBack/X"));
    s.click(music);
    EXPECT_TRUE(s.shown(music + "/IconBack/X"));
    EXPECT_TRUE(s.shown(music + "/IconBack/X2"));
    EXPECT_EQ(s.engine.store().getString("music"), "no");
    // The marks turn within the click itself, but the state label is read only after a frame has
    // run.
    s.frames(1);
    EXPECT_EQ(s.text(music + "/State"), "OFF");

    s.click(music);
    EXPECT_FALSE(s.shown(music + "/IconBack/X"));
    s.seconds(0.3);
    // Read 0.3 s after switching on, while the label still has the old name; by 0.6 s it must
    // match the song the manager reports.
    const std::string before = s.text(kSettings + "/Card/SongName");
    s.seconds(0.3);
    auto* sound = s.engine.findWithTag("song")->getComponent<SoundManager>();
    EXPECT_EQ(s.text(kSettings + "/Card/SongName"), currentSongName(sound));
    EXPECT_NE(before, s.text(kSettings + "/Card/SongName"));  // the next song, named after it started
}

TEST(Menu, TheLanguageChooserIsReachedByItsBuildIndex) {
    MenuScene s(tutorialDone);
    s.seconds(1.2);
    s.click("Canvas/Main/Settings");
    s.seconds(0.5);
    s.click(kSettings + "/Card/Language");
    // One frame is enough to switch scenes, so no 0.35 s fade-out comes first.
    s.frames(1);
    EXPECT_EQ(s.engine.sceneName(), "Language");
}

TEST(Menu, ConfirmingTheExitQuits) {
    MenuScene s(tutorialDone);
    s.seconds(1.2);
    s.click("Canvas/Main/Exit");
    s.seconds(0.5);
    s.click(kExit + "/Card/Confirm");
    // No frame runs after the click, so the request must be made by the click itself.
    EXPECT_TRUE(s.engine.quitRequested());
    EXPECT_EQ(s.engine.exitStatus(), 0);
}

TEST(Menu, TheMainViewShowsTheRecordAndTheLevelInItalian) {
    // The store is filled before the first scene loads, so everything made during the boot already
    // finds these values. The stored level counts from zero: 2 is shown as "3".
    MenuScene s([](Engine& e) {
        tutorialDone(e);
        e.store().setString("Language", "1");
        e.store().setInt("record", 321);
        e.store().setInt("livello", 2);
    });
    s.seconds(1.2);
    EXPECT_EQ(s.text("Canvas/Main/Stats/Best"), "321");
    EXPECT_EQ(s.text("Canvas/Main/Stats/Level"), "3");
    EXPECT_EQ(s.text("Canvas/Main/Stats/LevelCaption"), "LIVELLO");
    EXPECT_EQ(s.text("Canvas/Main/Play/Label"), "GIOCA");
    EXPECT_EQ(s.text("Canvas/Main/Version"), "Versione 0.1.0");
}

TEST(Menu, TheInfoLinksGoToTheBrowserAndTheCalendarOpensFromTheStreak) {
    MenuScene s(tutorialDone);
    // The recording application lists the addresses it was asked to open, which lets the test
    // compare them and their order.
    auto* app = dynamic_cast<RecordingApplication*>(&s.engine.app());
    ASSERT_NE(app, nullptr);
    s.seconds(1.2);
    s.click("Canvas/Main/Info");
    s.seconds(0.5);
    s.click("Canvas/Sections/Info/Card/Options/Website");
    s.click("Canvas/Sections/Info/Card/Options/Privacy");
    EXPECT_EQ(app->openedURLs(), (std::vector<std::string>{"https://cubefill.net/", "https://cubefill.net/privacy"}));
    // Escape closes the Info section first, which brings the main view and its streak button back.
    s.key("escape");
    s.seconds(0.5);
    s.click("Canvas/Main/DayStreak");
    s.frames(1);
    // The calendar panel sits under its own root object, not under the menu's Canvas.
    EXPECT_TRUE(s.shown("timeManager/Panel"));
}
