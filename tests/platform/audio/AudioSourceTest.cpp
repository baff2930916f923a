// Audio sources on scene objects, played through the launch's audio device.
#include <gtest/gtest.h>

#include <memory>

#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VirtualAudioDevice.h"

using namespace cf;

namespace {

constexpr double kFrame = 1.0 / 60.0;

class AudioSources : public ::testing::Test {
protected:
    Engine engine;
    std::shared_ptr<VirtualAudioDevice> device =
        std::make_shared<VirtualAudioDevice>(std::string(CUBEFILL_TEST_DATA), [](const std::string&) {});

    void SetUp() override { engine.provide<AudioDevice>(device); }

    // A source set up as content would leave it, then woken.
    AudioSource* source(const char* clip, bool playOnAwake, GameObject* parent = nullptr, bool music = true) {
        GameObject* o = engine.createObject("Song", parent);
        auto s = std::make_unique<AudioSource>();
        s->clip.path = clip;
        s->music = music;
        s->playOnAwake = playOnAwake;
        auto* raw = static_cast<AudioSource*>(o->attach(std::move(s), false));
        engine.wake(o);
        return raw;
    }
    // As a launch runs: the audio moves on, then the frame runs.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            device->update(kFrame);
            engine.frame(kFrame);
        }
    }
};

}  // namespace

TEST_F(AudioSources, PlayOnAwakeStartsAndTheSongEndsAfterItsLength) {
    AudioSource* s = source("audio/tone_500ms.wav", true);
    EXPECT_TRUE(s->isPlaying());
    frames(29);
    EXPECT_TRUE(s->isPlaying());
    frames(1);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSources, PlayStartsAgainFromTheBeginning) {
    AudioSource* s = source("audio/tone_500ms.wav", false);
    EXPECT_FALSE(s->isPlaying());
    s->play();
    frames(20);
    s->play();
    frames(20);
    EXPECT_TRUE(s->isPlaying());  // 40 frames in, but only 20 since the restart
    s->stop();
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSources, ASourceFallsSilentWhenItsObjectGoesInactiveOrAway) {
    AudioSource* a = source("audio/tone_1250ms.ogg", true, nullptr, false);
    GameObject* holder = engine.createObject("Holder");
    AudioSource* b = source("audio/tone_500ms.wav", true, holder);
    ASSERT_TRUE(a->isPlaying());
    ASSERT_TRUE(b->isPlaying());
    holder->setActive(false);
    EXPECT_FALSE(b->isPlaying());
    // Coming back active plays it again, as the object wakes with it.
    holder->setActive(true);
    EXPECT_TRUE(b->isPlaying());

    int before = int(engine.table().liveCount());
    engine.destroy(&a->gameObject());
    frames(1);
    EXPECT_EQ(int(engine.table().liveCount()), before - 1);
    EXPECT_TRUE(b->isPlaying());
}

TEST_F(AudioSources, WithoutADeviceEverythingIsASilentNoOp) {
    Engine bare;
    GameObject* o = bare.createObject("Song");
    auto* s = o->addComponent<AudioSource>();
    s->clip.path = "audio/tone_500ms.wav";
    s->play();
    EXPECT_FALSE(s->isPlaying());
    s->stop();
    EXPECT_TRUE(s->hasMethod("play"));
}
