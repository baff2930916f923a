// The records of this computer: made on the first report, the ten best of
// one board with their dates, the player's best, sign-in on the next frame,
// and a damaged file kept aside.
#include <gtest/gtest.h>

#include <fstream>

#include "../store/TempDir.h"
#include "platform/Engine.h"
#include "platform/services/LocalLeaderboard.h"

using namespace cf;
using namespace cf::test;

namespace {

const std::string kBoard = "cubefill-best-runs";

// Member order matters: file is built from dir, and board from engine and file. Destruction runs
// the other way, so the board goes before the engine and folder it was given.
struct Board {
    TempDir dir;
    Engine engine;
    std::filesystem::path file = dir.path() / "data" / LocalLeaderboard::kFileName;
    LocalLeaderboard board{engine, file, nullptr, "ada", false};
    void report(std::int64_t score, const std::string& id = kBoard) { board.reportScore(score, id, nullptr); }
};

}  // namespace

TEST(LocalLeaderboard, TheFileIsMadeOnTheFirstReport) {
    Board b;
    EXPECT_TRUE(b.board.best(kBoard, 10).empty());
    // With no score kept the answer is -1, which no caller can mistake for a real score of 0.
    // Neither of these reads may create the file.
    EXPECT_EQ(b.board.playersBest(kBoard), -1);
    EXPECT_FALSE(std::filesystem::exists(b.file));
    b.report(21);
    EXPECT_TRUE(std::filesystem::exists(b.file));
    // Another launch reads what this one kept.
    LocalLeaderboard again(b.engine, b.file, nullptr, "ada", false);
    // The first board is still alive here, so a report has to be readable from the file at once,
    // not only after its writer is gone.
    ASSERT_EQ(again.best(kBoard, 10).size(), 1u);
    EXPECT_EQ(again.best(kBoard, 10)[0].score, 21);
    EXPECT_EQ(again.best(kBoard, 10)[0].date.size(), 10u);
}

TEST(LocalLeaderboard, TheTenBestOfOneBoardAndThePlayersBest) {
    Board b;
    // With the 50 reported below, this board gets thirteen scores, and the ten best leave out 3, 2
    // and 1. Both 40s stay, because equal scores are separate entries.
    for (int s : {5, 40, 12, 40, 3, 99, 7, 8, 60, 1, 2, 30}) b.report(s);
    b.report(1000, "another-board-1234");
    // The name carries both kinds of quote and a piece of SQL. It must come back unchanged, as
    // data and not as part of a statement.
    LocalLeaderboard other(b.engine, b.file, nullptr, "o'neil\"; DROP TABLE scores; --", false);
    other.reportScore(50, kBoard, nullptr);

    auto best = b.board.best(kBoard, 10);
    std::vector<std::int64_t> scores;
    for (auto& e : best) scores.push_back(e.score);
    EXPECT_EQ(scores, (std::vector<std::int64_t>{99, 60, 50, 40, 40, 30, 12, 8, 7, 5}));
    EXPECT_EQ(best[2].player, "o'neil\"; DROP TABLE scores; --");
    EXPECT_EQ(best[0].player, "ada");
    EXPECT_EQ(b.board.playersBest(kBoard), 99);
    // The best is counted per player: 50 here, although the same board holds 99 from another.
    EXPECT_EQ(other.playersBest(kBoard), 50);
}

TEST(LocalLeaderboard, SignInAnswersOnTheNextFrameAndOfflineFails) {
    for (bool offline : {false, true}) {
        Engine engine;
        auto board = std::make_shared<LocalLeaderboard>(engine, "", nullptr, "ada", offline);
        engine.provide<LeaderboardService>(board);
        board->activate();
        std::vector<bool> answers;
        // The callback must not run inside this call. The answer arrives during engine.frame(),
        // and only then does isAuthenticated() change.
        board->authenticate([&](bool ok) { answers.push_back(ok); });
        EXPECT_FALSE(board->isAuthenticated());
        EXPECT_TRUE(answers.empty());
        engine.frame(1.0 / 60);
        EXPECT_EQ(answers, std::vector<bool>{!offline});
        EXPECT_EQ(board->isAuthenticated(), !offline);
        // Scores are kept signed in or not.
        board->reportScore(7, kBoard, nullptr);
        EXPECT_EQ(board->playersBest(kBoard), 7);
    }
}

TEST(LocalLeaderboard, ADamagedFileIsMovedAsideAndTheBoardStartsAnew) {
    Board b;
    // The board object already exists when the bad file is written, so the damage has to be found
    // while reporting, and that same report must still be kept.
    std::filesystem::create_directories(b.file.parent_path());
    std::ofstream(b.file) << "this is not a database, but somebody's file all the same";
    b.report(12);
    EXPECT_EQ(b.board.playersBest(kBoard), 12);
    int kept = 0;
    // rfind with position 0 tests for a prefix, and each match adds one. Exactly one file set
    // aside is expected.
    for (auto& f : std::filesystem::directory_iterator(b.file.parent_path()))
        kept += f.path().filename().string().rfind("leaderboard.sqlite.bad-", 0) == 0;
    EXPECT_EQ(kept, 1);
    ASSERT_FALSE(b.engine.logLines().empty());
    EXPECT_NE(b.engine.logLines().back().find("moved to"), std::string::npos);
}
