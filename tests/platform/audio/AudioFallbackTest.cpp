// Without speakers the game still hears songs end: the device falls back to
// following clip lengths.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/VirtualAudioDevice.h"
#include "platform/sdl/MixerAudioDevice.h"

using namespace cf;

TEST(AudioFallback, TheDummyDriverGivesTheSilentDeviceThatFollowsClipLengths) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::vector<std::string> log;
    auto device = MixerAudioDevice::open(CUBEFILL_TEST_DATA, [&](const std::string& l) { log.push_back(l); });
    unsetenv("SDL_AUDIODRIVER");
    ASSERT_NE(dynamic_cast<VirtualAudioDevice*>(device.get()), nullptr);
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("silently"), std::string::npos) << log[0];

    int voice = device->play(device->load("audio/tone_500ms.wav"), false, 1, true);
    device->update(0.49);
    EXPECT_TRUE(device->isPlaying(voice));
    device->update(0.02);
    EXPECT_FALSE(device->isPlaying(voice));
}

// ALSA's null device takes sound and plays it nowhere, so the mixer itself
// can be tried on a machine without speakers (where ALSA has it).
TEST(AudioFallback, AfterTheSoundDeviceGoesAwayClipsAreTimedSilentlyWithOneLine) {
    setenv("SDL_AUDIODRIVER", "alsa", 1);
    setenv("AUDIODEV", "null", 1);
    std::vector<std::string> log;
    auto device = MixerAudioDevice::open(CUBEFILL_TEST_DATA, [&](const std::string& l) { log.push_back(l); });
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("AUDIODEV");
    if (dynamic_cast<VirtualAudioDevice*>(device.get())) GTEST_SKIP() << "no ALSA null device here";

    const int song = device->load("audio/tone_1250ms.ogg");
    const int heard = device->play(song, true, 1, true);
    ASSERT_TRUE(device->isPlaying(heard));
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    removed.adevice.iscapture = 0;
    SDL_PushEvent(&removed);
    SDL_PushEvent(&removed);
    device->update(0.01);
    EXPECT_FALSE(device->isPlaying(heard));  // what played has ended, so a playlist moves on
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("went away"), std::string::npos) << log[0];

    const int timed = device->play(song, false, 1, true);
    device->update(1.2);
    EXPECT_TRUE(device->isPlaying(timed));
    device->update(0.1);
    EXPECT_FALSE(device->isPlaying(timed));
    EXPECT_EQ(log.size(), 1u);
}
