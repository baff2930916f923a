// The run's music hooks: the music-off markers and the song name.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "audio/SoundManager.h"
#include "platform/audio/AudioSource.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {
// A playlist of one song, which stays silent in a launch without audio.
PlayScene withOneSong() {
    return PlayScene(1, CUBEFILL_SOURCE_CONTENT, [](Engine& e) {
        GameObject* holder = e.findWithTag("song");
        // The object's name serves as the song title that the label shows.
        GameObject* song = e.createObject("Morning Drive", holder);
        auto* source = song->addComponent<AudioSource>();
        auto* music = holder->getComponent<SoundManager>();
        music->canzoni = {source};
        music->song = 0;
    });
}
GameObject& songObject(PlayScene& s) { return s.gm().soundManager->currentSong()->gameObject(); }
}  // namespace

// No frame is run first: the markers must already be right when the scene has been set up.
TEST(MusicHooks, ASilentSongShowsTheMusicOffMarkers) {
    PlayScene s = withOneSong();
    EXPECT_TRUE(s.gm().x->activeSelf());
    EXPECT_TRUE(s.gm().x2->activeSelf());
}

TEST(MusicHooks, TheMusicButtonTogglesTheMarkersAndNamesTheSongHalfASecondLater) {
    PlayScene s = withOneSong();
    gameManager& gm = s.gm();
    s.frames(1);
    gm.bt_musica();
    EXPECT_FALSE(gm.x->activeSelf());
    EXPECT_FALSE(gm.x2->activeSelf());
    // The name is still empty right after the press and is filled in by a delayed call, so 0.55 s
    // is just enough to see it.
    EXPECT_EQ(gm.songName->text, "");
    s.seconds(0.55);
    EXPECT_EQ(gm.songName->text, "Morning Drive");
}

// setSongName writes the name at once and, while the run is paused, calls itself again about every
// 1.5 s. Each wait of 1.55 s therefore lets one refresh through. The pause flag is read when a
// call runs: the one pending at the resume still writes "Night Drive" but schedules no other, so
// "Dawn" does not appear.
TEST(MusicHooks, WhilePausedTheSongNameKeepsRefreshing) {
    PlayScene s = withOneSong();
    gameManager& gm = s.gm();
    s.frames(1);
    gm.isPause = true;
    gm.setSongName();
    EXPECT_EQ(gm.songName->text, "Morning Drive");
    songObject(s).name = "Evening Drive";
    s.seconds(1.55);
    EXPECT_EQ(gm.songName->text, "Evening Drive");
    gm.isPause = false;
    songObject(s).name = "Night Drive";
    s.seconds(1.55);
    EXPECT_EQ(gm.songName->text, "Night Drive");  // the call already pending still runs
    songObject(s).name = "Dawn";
    s.seconds(1.55);
    EXPECT_EQ(gm.songName->text, "Night Drive");  // and none follows
}
