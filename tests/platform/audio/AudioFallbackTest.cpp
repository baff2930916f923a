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
