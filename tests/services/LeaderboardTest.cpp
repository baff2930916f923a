// The leaderboard as the game uses it: sign-in on the boot path, the
// buttons that open its screen only when signed in, the screen by keyboard,
// and game over reporting only a new record.
#include <gtest/gtest.h>

#include "../play/PlayScene.h"
#include "ServiceLaunch.h"
#include "platform/services/LocalLeaderboard.h"
#include "platform/services/RecordingLeaderboard.h"
#include "platform/ui/KeyboardFocus.h"
#include "services/playServices.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {

// Runs the leaderboard on a local board for sign-in, the screen and its keys, and on a recording
// one for what game over reports. The constructor provides the board before a test makes the
// playServices manager, whose sign-in needs it. Sign-in takes until the next frame, so tests run
// one before they upload scores or open the screen. The probe stands for the menu underneath and
// counts the keys that reach it.
struct BoardLaunch : ServiceLaunch {
    std::shared_ptr<LocalLeaderboard> board;
    KeyProbe* probe = nullptr;
    explicit BoardLaunch(bool offline = false) {
        board = std::make_shared<LocalLeaderboard>(engine, "", content("templates/services/Leaderboard.json"), "ada",
                                                   offline);
        engine.provide<LeaderboardService>(board);
        make("templates/managers/Languages.json");
        probe = engine.createObject("Menu")->addComponent<KeyProbe>();
    }
    GameObject* screen() const { return engine.findByPath("Leaderboard"); }
};

}  // namespace

TEST(Leaderboard, TheButtonDoesNothingBeforeSignInHasFinishedOrAfterItFailed) {
    for (bool offline : {false, true}) {
        BoardLaunch l(offline);
        // Making the manager begins the sign-in, so the call on the next line comes too early even
        // when the board is online.
        l.make("templates/managers/playServices.json");
        playServices::showLeaderBoard(l.engine);  // the same frame the sign-in began
        l.frames(1);
        EXPECT_EQ(l.screen(), nullptr);
        playServices::showLeaderBoard(l.engine);
        l.frames(1);
        // After the same frame and the same second call, only the online board has a screen; the
        // offline one still has none.
        EXPECT_EQ(l.screen() != nullptr, !offline) << offline;
    }
}

TEST(Leaderboard, TheScreenListsTheRecordsAndClosesByKeyboard) {
    BoardLaunch l;
    l.make("templates/managers/playServices.json");
    l.frames(1);
    playServices::uploadScore(l.engine, 120);
    playServices::uploadScore(l.engine, 45);
    playServices::showLeaderBoard(l.engine);
    l.frames(1);
    ASSERT_TRUE(l.screen());
    EXPECT_TRUE(l.screen()->isKept());
    // Reads a label by its path below the card. The object must exist, as the result of the lookup
    // is used unchecked.
    auto text = [&](const std::string& path) {
        return l.engine.findByPath("Leaderboard/Card/" + path)->getComponent<Label>()->text;
    };
    EXPECT_EQ(text("Rows/Row0/Score"), "120");
    EXPECT_EQ(text("Rows/Row1/Score"), "45");
    EXPECT_EQ(text("Rows/Row0/Name"), "ada");
    // Two scores fill Row0 and Row1; the unused row stays in the tree and is only switched off.
    EXPECT_FALSE(l.engine.findByPath("Leaderboard/Card/Rows/Row2")->activeSelf());
    EXPECT_FALSE(l.engine.findByPath("Leaderboard/Card/Empty")->activeSelf());
    EXPECT_EQ(text("Best/Value"), "120");
    EXPECT_EQ(l.engine.keyboardFocus().focused(), l.engine.findByPath("Leaderboard/Card/Close"));

    l.press("escape");
    l.frames(1);
    EXPECT_EQ(l.screen(), nullptr);
    EXPECT_EQ(l.probe->escapes, 0);  // the scene under it never saw that Escape
}

TEST(Leaderboard, AnEmptyBoardSaysSo) {
    BoardLaunch l;
    l.make("templates/managers/playServices.json");
    l.frames(1);
    playServices::showLeaderBoard(l.engine);
    l.frames(1);
    ASSERT_TRUE(l.screen());
    EXPECT_TRUE(l.engine.findByPath("Leaderboard/Card/Empty")->activeSelf());
    // Without scores the best value is a dash and not "0", which could be taken for a real result.
    EXPECT_EQ(l.engine.findByPath("Leaderboard/Card/Best/Value")->getComponent<Label>()->text, "-");
    playServices::showLeaderBoard(l.engine);  // once open, a second press opens no second one
    l.frames(1);
    int screens = 0;
    // Walks the roots because findByPath returns a single object and would hide a second screen of
    // the same name.
    for (GameObject* r : l.engine.roots()) screens += r->name == "Leaderboard";
    EXPECT_EQ(screens, 1);
}

TEST(Leaderboard, GameOverReportsOnlyAScoreAboveTheRecordSignedInOrNot) {
    struct Case {
        int stored, points;
        bool reported;
    };
    // A score equal to the record is not reported and one point more is. A run of 0 against a
    // record of 0 is the same tie, so a first run without points reports nothing.
    for (const Case c : {Case{21, 21, false}, Case{21, 22, true}, Case{0, 0, false}}) {
        auto board = std::make_shared<RecordingLeaderboard>();
        // Sign-in fails in all three cases, so the report for 22 points shows that reporting does
        // not depend on it.
        board->signInSucceeds = false;
        PlayScene s(3, CUBEFILL_SOURCE_CONTENT, [&](Engine& e) {
            e.provide<LeaderboardService>(board);
            // The record is stored during the scene's setup, so that it is in place before the
            // first frames and before lose() compares against it.
            e.store().setInt("record", c.stored);
        });
        s.frames(2);
        s.gm().points = c.points;
        // The final score is points times level, as 7 points at level 3 complete with 21 in the
        // analytics test. Level 1 keeps it equal to `points`, which the expected report is built
        // from.
        s.gm().level = 1;
        s.gm().lose();
        const bool reported =
            std::find(board->calls.begin(), board->calls.end(),
                      "report " + std::to_string(c.points) + " cubefill-best-runs") != board->calls.end();
        EXPECT_EQ(reported, c.reported) << c.stored << " " << c.points;
    }
}
