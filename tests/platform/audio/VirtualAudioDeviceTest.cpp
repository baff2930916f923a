// The silent device: voices last exactly their clip's length on the clock it is fed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/VirtualAudioDevice.h"

using namespace cf;

namespace {

// Drives the silent device by hand: a test loads clips, plays them as voices and calls update with
// kFrame seconds at a time, so no real time passes. Clips and voices are plain integers, and -1
// stands for a clip that did not load or a voice that did not start. The fixture collects the
// device's messages in log, fresh for each test.
constexpr double kFrame = 1.0 / 60.0;

class VirtualAudio : public ::testing::Test {
protected:
    // Declared before device, whose callback writes here: members are built in order and destroyed
    // in reverse, so log outlives the device.
    std::vector<std::string> log;
    VirtualAudioDevice device{std::string(CUBEFILL_TEST_DATA),
                              [this](const std::string& line) { log.push_back(line); }};

    // Frames until the voice stops playing (a cap keeps a bug from hanging).
    int framesUntilSilent(int voice, int cap = 1000) {
        // The voice is checked before each step, so the result is the number of updates it needed,
        // and 0 if it was already silent.
        int frames = 0;
        while (device.isPlaying(voice) && frames < cap) {
            device.update(kFrame);
            ++frames;
        }
        return frames;
    }
};

}  // namespace

TEST_F(VirtualAudio, AVoiceEndsAfterItsClipsLength) {
    struct Case {
        const char* clip;
        int frames;  // at 60 per second
    };
    // 0.5 s * 60 = 30 frames and 1.25 s * 60 = 75. The match is exact, so rounding in the summed
    // steps must not cost a frame.
    const Case cases[] = {{"audio/tone_500ms.wav", 30}, {"audio/tone_1250ms.ogg", 75}};
    for (const auto& c : cases) {
        int clip = device.load(c.clip);
        ASSERT_GE(clip, 0) << c.clip;
        int voice = device.play(clip, false, 1, false);
        EXPECT_TRUE(device.isPlaying(voice));
        EXPECT_EQ(framesUntilSilent(voice), c.frames) << c.clip;
    }
}

TEST_F(VirtualAudio, ALoopingVoicePlaysOnUntilStopped) {
    int clip = device.load("audio/chord_250ms_stereo.wav");
    int voice = device.play(clip, true, 1, true);
    // 120 frames are 2 s, eight times round a 0.25 s clip, so the position must have wrapped to
    // stay below 0.25.
    for (int i = 0; i < 120; ++i) device.update(kFrame);
    EXPECT_TRUE(device.isPlaying(voice));
    EXPECT_LT(device.position(voice), 0.25);
    device.stop(voice);
    EXPECT_FALSE(device.isPlaying(voice));
}

TEST_F(VirtualAudio, ANewSongReplacesTheSongButEffectsMix) {
    int song = device.load("audio/tone_1250ms.ogg");
    int effect = device.load("audio/tone_500ms.wav");
    int first = device.play(song, false, 1, true);
    int click1 = device.play(effect, false, 1, false);
    int click2 = device.play(effect, false, 1, false);
    // The last argument is what marks a song: this call ends the first voice, though both play the
    // same clip, and leaves the two effects alone.
    int second = device.play(song, false, 1, true);
    EXPECT_FALSE(device.isPlaying(first));
    EXPECT_TRUE(device.isPlaying(second));
    EXPECT_TRUE(device.isPlaying(click1));
    EXPECT_TRUE(device.isPlaying(click2));
    // Stopping what already ended, or never was, changes nothing.
    device.stop(first);
    device.stop(12345);
    EXPECT_TRUE(device.isPlaying(second));
}

TEST_F(VirtualAudio, ClipsLoadOnceAndABadOneIsReported) {
    int a = device.load("audio/tone_500ms.wav");
    EXPECT_EQ(device.load("audio/tone_500ms.wav"), a);
    EXPECT_NEAR(device.length(a), 0.5f, 1e-3f);
    EXPECT_EQ(device.length(99), 0.f);

    EXPECT_EQ(device.load("audio/nothing_here.ogg"), -1);
    // Exactly one line in the log also shows that the good loads and the unknown clip 99 above
    // reported nothing.
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("audio/nothing_here.ogg"), std::string::npos) << log[0];
    // The -1 of a failed load can go straight on to play and isPlaying without a check in between.
    EXPECT_EQ(device.play(-1, false, 1, true), -1);
    EXPECT_FALSE(device.isPlaying(-1));
}
