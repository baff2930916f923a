// What the run sounds like: the pad's click, a clear, a perfect, a wrong
// cell and game over, each following the music switch; the built-in songs
// playing on through the run.
#include <gtest/gtest.h>

#include <memory>

#include "PlayScene.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VirtualAudioDevice.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {

// Puts in a virtual audio device once the managers are made but before the Game scene loads, so
// `isPlaying` can be checked without real sound output.
PlayScene withSound() {
    return PlayScene(1, CUBEFILL_SOURCE_CONTENT, [](Engine& e) {
        e.provide<AudioDevice>(
            std::make_shared<VirtualAudioDevice>(CUBEFILL_SOURCE_CONTENT, [](const std::string&) {}));
    });
}

SoundManager& music(PlayScene& s) { return *s.gm().soundManager; }
bool sounding(PlayScene& s, int effect) { return music(s).SFX[size_t(effect)]->isPlaying(); }

// The lowest cell the pattern already fills, or -1 if there is none. Pressing such a cell is the
// wrong move the tests need.
int firstPresentCell(const CubeManager& c) {
    for (int i = 0; i < 9; ++i)
        if (c.cube.cell(i)) return i;
    return -1;
}

}  // namespace

TEST(RunSounds, APadPressClicksOnlyWhileTheMusicIsOn) {
    // Each pass builds its own scene, so neither a click nor the pause carries over.
    for (bool musicOn : {true, false}) {
        PlayScene s = withSound();
        s.frames(1);
        ASSERT_TRUE(music(s).currentSong()->isPlaying());
        if (!musicOn) music(s).pause();
        // A missing cell, so the press is a correct one.
        s.gm().Press(s.gm().currentCubeManager->mancanti.front());
        EXPECT_EQ(sounding(s, kClickSound), musicOn);
    }
}

TEST(RunSounds, AClearAPerfectAWrongCellAndGameOverEachHaveTheirSound) {
    PlayScene s = withSound();
    s.frames(1);
    // The seeded cube may or may not be in one colour, so a rise in this counter decides which of
    // the two sounds to expect.
    const int perfectsBefore = s.gm().nPerfettiTotali;
    s.clearTarget();
    const bool perfect = s.gm().nPerfettiTotali > perfectsBefore;
    EXPECT_TRUE(sounding(s, perfect ? kPerfectSound : kClearSound));
    EXPECT_FALSE(sounding(s, perfect ? kClearSound : kPerfectSound));
    gameManager& gm = s.gm();
    // After the only cube is cleared there is no target until the next spawn, and the press below
    // dereferences it.
    ASSERT_TRUE(s.until([&] { return bool(gm.currentCubeManager); }));
    gm.Press(firstPresentCell(*gm.currentCubeManager));
    EXPECT_TRUE(sounding(s, kWrongSound));
    // Silent up to here, which shows that `lose` is what starts it.
    EXPECT_FALSE(sounding(s, kGameOverSound));
    gm.lose();
    EXPECT_TRUE(sounding(s, kGameOverSound));
}

TEST(RunSounds, WithTheMusicOffTheRunMakesNoSoundOfItsOwn) {
    PlayScene s = withSound();
    s.frames(1);
    // Paused before the first clear, so the same events as in the test above must leave all five
    // effects silent.
    music(s).pause();
    s.clearTarget();
    gameManager& gm = s.gm();
    ASSERT_TRUE(s.until([&] { return bool(gm.currentCubeManager); }));
    gm.Press(firstPresentCell(*gm.currentCubeManager));
    gm.lose();
    for (int effect : {kClickSound, kClearSound, kPerfectSound, kWrongSound, kGameOverSound})
        EXPECT_FALSE(sounding(s, effect)) << effect;
}
