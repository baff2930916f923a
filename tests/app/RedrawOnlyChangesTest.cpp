// The software display draws only what changed since the last frame: played
// through real scenes, every frame must come out exactly as one drawn whole.
#include <gtest/gtest.h>

#include "../play/PadInput.h"
#include "../play/PlayScene.h"
#include "../shell/MenuScene.h"
#include "../support/RedrawCheck.h"
#include "../tutorial/TutorialScene.h"
#include "platform/sdl/SdlBackend.h"

using namespace cf;
using namespace cf::test;

namespace {

// Most frames of a scene change only part of the picture; say so, or the
// check would prove nothing.
void expectMostlyInPart(const RedrawCheck& check) {
    EXPECT_GT(check.partFrames(), check.fullFrames()) << check.frames() << " frames";
}

}  // namespace

TEST(RedrawOnlyChanges, TheMenuItsSectionsAndFocusThenPlayingFromIt) {
    MenuScene s(tutorialDone);
    RedrawCheck check(s.engine, &s);
    s.seconds(2.5);  // the opening animations
    for (int i = 0; i < 4; ++i) {
        s.key("tab");
        s.seconds(0.2);
    }
    s.key("escape");  // the exit section slides in...
    s.seconds(0.6);
    s.key("tab");
    s.key("escape");  // ...and out
    s.seconds(0.6);
    s.click("Canvas/Main/Play");
    ASSERT_TRUE([&] {
        for (int i = 0; i < 300 && s.engine.sceneName() != "Game"; ++i) s.frames(1);
        return s.engine.sceneName() == "Game";
    }());
    s.seconds(2);
    for (const char* k : {"q", "s", "c", "2", "w", "tab", "tab"}) {
        s.key(k);
        s.seconds(0.3);
    }
    expectMostlyInPart(check);
}

TEST(RedrawOnlyChanges, TheFirstVisitsSlides) {
    MenuScene s;
    RedrawCheck check(s.engine, &s);
    s.seconds(3);
    s.key("right");
    s.seconds(1);
    s.key("tab");
    s.seconds(0.5);
}

TEST(RedrawOnlyChanges, ARunWithPressesAPerfectThePauseAndTheResults) {
    PlayScene s(5);
    PadInput pad(s);
    RedrawCheck check(s.engine, &pad);
    pad.waitForTheFadeIn();
    s.seconds(1.5);  // cubes fall
    ASSERT_TRUE(s.untilNextTarget());
    s.clearAsPerfect();
    s.seconds(1.5);  // the floating points, the background's next colours, the arrows
    for (const char* k : {"q", "e", "3", "x", "a"}) {
        pad.keys({k});
        s.seconds(0.25);
    }
    // Pressing and swiping by mouse across the pad.
    pad.mouseDownAt(pad.cell(0));
    pad.mouseTo(pad.cell(1));
    pad.mouseTo(pad.cell(4));
    pad.mouseUp();
    s.seconds(0.3);
    pad.keys({"escape"});  // the pause panel opens over the dimmed run
    s.seconds(0.6);
    pad.keys({"tab"});
    s.seconds(0.3);
    pad.keys({"escape"});
    s.seconds(0.6);
    // Left alone, the run ends and the results fade in.
    ASSERT_TRUE(s.until([&] { return s.gm().isDead; }, 40));
    s.seconds(2);
    for (int i = 0; i < 3; ++i) {
        pad.keys({"tab"});
        s.seconds(0.2);
    }
    expectMostlyInPart(check);
}

TEST(RedrawOnlyChanges, TheTutorialsSteps) {
    TutorialScene s;
    RedrawCheck check(s.engine, &s);
    s.waitForTheFadeIn();
    s.seconds(1);
    for (int i = 0; i < 3; ++i) s.next();
    s.keys({"q", "w", "e"});
    s.seconds(1);
    expectMostlyInPart(check);
}

// The window on the software display: what it shows after each frame of a
// run (only the changed parts drawn and copied over, frames left out when
// the picture stood still) is the frame drawn whole.
TEST(RedrawOnlyChanges, TheWindowShowsEveryFrameOfARunAsDrawnWhole) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    PlayScene s(7);
    std::string error;
    auto window = SdlBackend::open(s.engine, CUBEFILL_SOURCE_CONTENT, "Cubefill", error, 0, 0, "software");
    ASSERT_TRUE(window) << error;
    s.engine.setBackend(window.get());
    PadInput pad(s);
    RedrawCheck check(s.engine, &pad);
    check.watchWindow([&] { return SDL_GetWindowSurface(window->window()); });
    pad.waitForTheFadeIn();
    s.seconds(1);
    for (const char* k : {"q", "2", "s", "tab"}) {
        pad.keys({k});
        s.seconds(0.3);
    }
    pad.mouseTo(pad.cell(4));  // a hovered pad cell
    s.seconds(0.3);
    pad.keys({"escape"});
    s.seconds(0.5);
    // The pointer over the pause panel's buttons: their hover tints.
    for (const char* b : {"Restart", "Exit", "Resume"}) {
        pad.mouseTo(s.engine.findByPath(std::string("Canvas/PausePanel/Card/") + b)->position());
        s.seconds(0.3);
    }
    pad.keys({"escape"});
    ASSERT_TRUE(s.until([&] { return s.gm().isDead; }, 40));
    s.seconds(2);
    EXPECT_LT(window->framesShown(), check.frames());
    s.engine.setBackend(nullptr);
    unsetenv("SDL_VIDEODRIVER");
}
