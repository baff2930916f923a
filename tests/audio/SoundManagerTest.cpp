// The playlist's back-and-forth order, the music switch and the effects, on
// the silent device that times each clip as a launch without speakers does.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/VirtualAudioDevice.h"
#include "platform/content/ContentScenes.h"
#include "platform/store/SettingsStore.h"

using namespace cf;
using namespace cf::game;

namespace {

// At this step a half-second song lasts 30 frames, which the frame counts in these tests rest on.
constexpr double kFrame = 1.0 / 60.0;
constexpr const char* kSongClip = "audio/tone_500ms.wav";
constexpr const char* kEffectClip = "audio/chord_250ms_stereo.wav";

// Each test gets a fresh engine and device. The device is shared with the engine, but the test
// keeps its own pointer because it has to move the device's time forward itself.
class Playlist : public ::testing::Test {
protected:
    Engine engine;
    std::shared_ptr<VirtualAudioDevice> device =
        std::make_shared<VirtualAudioDevice>(std::string(CUBEFILL_TEST_DATA), [](const std::string&) {});

    // Runs before the test body, so the device is in place before a source is created.
    void SetUp() override { engine.provide<AudioDevice>(device); }

    AudioSource* sourceOn(GameObject* o, const char* clip, bool music) {
        auto* s = o->addComponent<AudioSource>();
        s->clip.path = clip;
        s->music = music;
        return s;
    }
    // A manager as the boot path makes it: its songs under it, each on an
    // object of its own named after the song, then two effects.
    SoundManager* manager(int songs, int start = 0, const std::string& name = "SoundManager") {
        GameObject* holder = engine.createObject(name);
        // The tag is how the engine finds the music again, and a second manager carries the same
        // one.
        holder->tag = "song";
        auto* m = holder->addComponent<SoundManager>();
        for (int i = 0; i < songs; ++i) {
            GameObject* o = engine.createObject("Song " + std::to_string(i), holder);
            m->canzoni.push_back(sourceOn(o, kSongClip, true));
            m->canzoni_oggetti.push_back(o);
            o->setActive(false);
        }
        // Effects are chosen by index, so this order counts: Click is 0 and Clear is 1, which
        // makes 2 the first index with nothing behind it.
        for (const char* effect : {"Click", "Clear"})
            m->SFX.push_back(sourceOn(engine.createObject(effect, holder), kEffectClip, false));
        // Set before the first frame runs. The start index is not itself the first song heard: a
        // manager starting at 0 going up plays song 1 first.
        m->song = start;
        return m;
    }
    // The device moves first, so a song that ends within this step is already over when the engine
    // runs, and its successor can start in the same frame.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            device->update(kFrame);
            engine.frame(kFrame);
        }
    }
    // The songs heard, in order, over `seconds`.
    std::vector<int> heard(SoundManager& m, double seconds) {
        std::vector<int> order;
        // -2 stands for silence and matches no song index. A song is noted when the index differs
        // from the frame before, so one that plays again after a silent frame counts twice, while
        // one that simply goes on counts once.
        int voiceOf = -2;
        for (int i = 0; i < int(seconds / kFrame); ++i) {
            frames(1);
            AudioSource* s = m.currentSong();
            if (s && s->isPlaying() && m.song != voiceOf) order.push_back(m.song);
            voiceOf = s && s->isPlaying() ? m.song : -2;
        }
        return order;
    }
};

}  // namespace

// Ten songs of half a second take 5 s; stopping 0.1 s short keeps the eleventh from starting.
// Songs 3 and 0 are where the order turns, and each is heard once there, not twice in a row.
TEST_F(Playlist, FourSongsFromIndexZeroRunBackAndForthEachEndOnce) {
    SoundManager* m = manager(4);
    EXPECT_EQ(heard(*m, 10 * 0.5 - 0.1), (std::vector<int>{1, 2, 3, 2, 1, 0, 1, 2, 3, 2}));
}

TEST_F(Playlist, OnlyThePlayingSongsObjectIsActive) {
    SoundManager* m = manager(3);
    frames(1);
    ASSERT_EQ(m->song, 1);
    EXPECT_FALSE(m->canzoni_oggetti[0]->activeSelf());
    EXPECT_TRUE(m->canzoni_oggetti[1]->activeSelf());
    // Song 1 started in the first frame and lasts 30 more, so 31 carry the playlist safely into
    // song 2.
    frames(31);
    ASSERT_EQ(m->song, 2);
    EXPECT_FALSE(m->canzoni_oggetti[1]->activeSelf());
    EXPECT_TRUE(m->canzoni_oggetti[2]->activeSelf());
}

TEST_F(Playlist, SwitchingOffAndOnAtIndexTwoGoingUpPlaysThreeNext) {
    SoundManager* m = manager(4);
    frames(31);  // 1, then 2
    ASSERT_EQ(m->song, 2);
    ASSERT_TRUE(m->currentSong()->isPlaying());
    // The same call switches the music off and, the next time, on again, storing the choice each
    // time.
    m->pause();
    EXPECT_FALSE(m->currentSong()->isPlaying());
    EXPECT_EQ(engine.store().getString("music"), "no");
    // One second is twice a song's length, so a playlist that still ran would have moved on by
    // now.
    frames(60);
    EXPECT_EQ(m->song, 2);  // the playlist stands still while off
    m->pause();
    EXPECT_EQ(engine.store().getString("music"), "yes");
    frames(1);
    // Switching on does not take song 2 up again: the playlist steps on in the direction it had,
    // upwards.
    EXPECT_EQ(m->song, 3);
    EXPECT_TRUE(m->currentSong()->isPlaying());
}

TEST_F(Playlist, StoredOffPlaysNothingUntilSwitchedOnThenTheSongAfterTheStart) {
    // Must be stored before the manager is made, which already knows it is off before any frame
    // has run.
    engine.store().setString("music", "no");
    SoundManager* m = manager(4);
    EXPECT_TRUE(m->var_pause);
    frames(1);
    EXPECT_EQ(m->song, 0);
    for (auto& s : m->canzoni) EXPECT_FALSE(s->isPlaying());
    m->pause();
    frames(1);
    EXPECT_EQ(m->song, 1);
    EXPECT_TRUE(m->currentSong()->isPlaying());
}

TEST_F(Playlist, EffectsThatFollowTheMusicAreSilentWhileItIsOffAndTheOthersStillPlay) {
    SoundManager* m = manager(2);
    frames(1);
    // The second argument says whether the effect follows the music switch; with the music on,
    // such an effect plays.
    m->PlaySFX(kClearSound, true);
    EXPECT_TRUE(m->SFX[kClearSound]->isPlaying());
    m->pause();
    frames(30);
    m->PlaySFX(kClickSound, true);  // the pad's click
    EXPECT_FALSE(m->SFX[kClickSound]->isPlaying());
    m->PlaySFX(kClickSound, false);  // a menu button's click
    EXPECT_TRUE(m->SFX[kClickSound]->isPlaying());
    // Below the range, just past its end and far past it. Nothing is expected afterwards: the
    // calls only have to return.
    for (int index : {-1, 2, 99}) m->PlaySFX(index, false);  // nothing there: nothing plays
}

TEST_F(Playlist, ASecondManagerFromALaterStarterNeverCutsTheSong) {
    SoundManager* kept = manager(3);
    frames(10);
    AudioSource* song = kept->currentSong();
    ASSERT_TRUE(song->isPlaying());
    SoundManager* second = manager(3, 0, "SoundManager (second)");
    frames(1);
    EXPECT_TRUE(song->isPlaying());
    for (auto& s : second->canzoni) EXPECT_FALSE(s->isPlaying());
    // A manager that ran its playlist would have stepped to 1 in that frame, as the first one did.
    EXPECT_EQ(second->song, 0);
    EXPECT_EQ(engine.findWithTag("song"), &kept->gameObject());
}

// An empty object list is accepted, but one that is present must match the songs: 2 songs with 0
// objects pass, 3 songs with 2 do not.
TEST(SoundManagerContent, APlaylistThatWouldRunOffItsEndIsRefused) {
    struct Case {
        int songs;
        int start;
        int objects;
        const char* problem;  // empty: accepted
    };
    const Case cases[] = {
        {3, 0, 3, ""},
        {2, 1, 0, ""},
        {1, 0, 1, "two songs at least"},
        {0, 0, 0, "two songs at least"},
        {3, -1, 3, "song -1 is outside"},
        {3, 3, 3, "song 3 is outside"},
        {3, 0, 2, "one object per song"},
    };
    for (const Case& c : cases) {
        // A bare manager without an engine is enough, since the sizes of the lists and the start
        // index are all that differs between cases.
        SoundManager m;
        m.canzoni.resize(size_t(c.songs));
        m.canzoni_oggetti.resize(size_t(c.objects));
        m.song = c.start;
        const std::string problem = m.validate();
        if (!*c.problem) EXPECT_EQ(problem, "") << c.songs << " songs from " << c.start;
        else EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
}

TEST(MusicAcrossScenes, TheSongPlaysOnThroughSceneChangesAndASecondPassThroughStarter) {
    Engine e;
    e.deterministicLoads = true;
    auto device = std::make_shared<VirtualAudioDevice>(CUBEFILL_SOURCE_CONTENT, [](const std::string&) {});
    e.provide<AudioDevice>(device);
    e.setScenes(ContentScenes::open(CUBEFILL_SOURCE_CONTENT, makeRegistry()));
    auto frames = [&](int n) {
        for (int i = 0; i < n; ++i) {
            device->update(kFrame);
            e.frame(kFrame);
        }
    };
    e.loadSceneNow("Starter");
    frames(3);
    ASSERT_EQ(e.sceneName(), "Menu");
    auto* music = e.findWithTag("song")->getComponent<SoundManager>();
    const int song = music->song;
    ASSERT_TRUE(music->currentSong()->isPlaying());
    // The visit to Starter is the one that could bring in a second manager. The index must not
    // move and a song must be playing after every change.
    for (const char* scene : {"Language", "Starter", "Game", "Menu"}) {
        e.loadScene(scene);
        frames(3);
        EXPECT_EQ(music->song, song) << scene;
        EXPECT_TRUE(music->currentSong()->isPlaying()) << scene;
    }
    // Whatever the second pass made, a single tagged object may remain.
    EXPECT_EQ(e.findGameObjectsWithTag("song").size(), 1u);
}

// The playlist needs no frame until its song ends (a still window sleeps
// meanwhile); slept through to that moment, the next song follows at once.
// Switched off, it waits for nothing.
TEST_F(Playlist, WaitsForItsSongsEndAndGoesOnAfterASpanSleptThrough) {
    SoundManager* m = manager(3);
    frames(7);  // song 1 plays, 0.1 s into its 0.5 s
    ASSERT_EQ(m->song, 1);
    const double now = engine.time().unscaledTime;
    const Wake w = m->nextWake();
    // The wake time is a moment on the unscaled clock, not a span, so the present time is taken
    // off before comparing: about 0.4 s are left.
    EXPECT_NEAR(w.at - now, m->currentSong()->secondsLeft(), 1e-9);
    // Without this, a manager that asked to wake at once beside a song with nothing left would
    // pass too.
    EXPECT_GT(w.at - now, 0.3);

    const double span = w.at - now;
    // One frame short, because the frame below adds the last step. Engine and device thus both
    // move on by the whole span and meet at the song's end.
    engine.passIdleTime(span - kFrame);
    device->update(span);
    engine.frame(kFrame);
    EXPECT_EQ(m->song, 2);
    EXPECT_TRUE(m->currentSong()->isPlaying());

    m->pause();
    EXPECT_TRUE(m->nextWake().isNever());
}
