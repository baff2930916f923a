// The screens a player leaves standing need no frame at once: the window
// sleeps until the next timed thing (a song's end, the calendar's check).
// Their key handlers and the pad only read the frame's input.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../play/PlayScene.h"
#include "../shell/MenuScene.h"
#include "platform/audio/VirtualAudioDevice.h"

using namespace cf;
using namespace cf::test;

namespace {

void expectAsleep(Engine& e) {
    std::string why;
    const Wake w = e.nextWake(&why);
    EXPECT_FALSE(w.isDue(e.time().unscaledTime)) << "awake by " << why;
}

}  // namespace

TEST(StillScreens, TheMainMenuSleeps) {
    MenuScene m(tutorialDone);
    m.seconds(6);  // the intro has ended
    ASSERT_TRUE(m.menu().isStart);
    expectAsleep(m.engine);
}

TEST(StillScreens, APausedRunSleeps) {
    // Songs play (silently): without a device each would end at once, and
    // the playlist would move on every frame.
    PlayScene s(1, CUBEFILL_SOURCE_CONTENT, [](Engine& e) {
        e.provide<AudioDevice>(
            std::make_shared<VirtualAudioDevice>(CUBEFILL_SOURCE_CONTENT, [](const std::string&) {}));
    });
    s.seconds(1);
    s.gm().pause();
    s.seconds(2);  // the panel has opened
    ASSERT_TRUE(s.gm().isPause);
    expectAsleep(s.engine);
}
