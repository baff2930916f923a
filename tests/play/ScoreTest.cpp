// Points, labels, the score goal and the record notice.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "platform/store/SettingsStore.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {
// A run whose player is at `level` and whose stored record is `record`.
PlayScene runAt(int level, int record) {
    // The callback runs inside the constructor, after the managers exist and before the Game scene
    // loads, so capturing the parameters by reference is fine and the run starts with both values
    // in place.
    return PlayScene(1, CUBEFILL_SOURCE_CONTENT, [&](Engine& e) {
        // `livello` counts from zero: level 3 is stored as 2 and shown as "LV 3".
        e.findWithTag("achievment")->getComponent<achievmentsManager>()->livello = level - 1;
        e.store().setInt("record", record);
    });
}
}  // namespace

// `firstPoints` is record / level + 1 in integer division: 7 / 3 is 2, so the notice is due at 3;
// 5 / 10 is 0, so the first point is enough.
struct RecordCase {
    int record;
    int level;
    int firstPoints;  // the run's points at which the notice shows
};

void PrintTo(const RecordCase& c, std::ostream* os) { *os << "record " << c.record << " at level " << c.level; }

class RecordNotice : public ::testing::TestWithParam<RecordCase> {};

TEST_P(RecordNotice, ShowsOnceThePointsPassTheRecordDividedByTheLevel) {
    const RecordCase c = GetParam();
    PlayScene s = runAt(c.level, c.record);
    gameManager& gm = s.gm();
    s.frames(1);
    // Confirms that the prepared values reached the run; otherwise the loop would test another
    // threshold.
    ASSERT_EQ(gm.record, c.record);
    ASSERT_EQ(gm.level, c.level);
    // Goes two points beyond the threshold to show that the flag stays set. For record 11 at level
    // 2 it must be false for 1 to 5 and true for 6 to 8.
    for (int p = 1; p <= c.firstPoints + 2; ++p) {
        gm.addPoints(1);
        EXPECT_EQ(gm.hasNotifyRecord, p >= c.firstPoints) << "at " << p << " points";
    }
}

// Integer division: 11 / 2 is 5, so 5 points are not enough and 6 are.
INSTANTIATE_TEST_SUITE_P(Cases, RecordNotice,
                         ::testing::Values(RecordCase{11, 2, 6}, RecordCase{10, 2, 6}, RecordCase{0, 1, 1},
                                           RecordCase{7, 3, 3}, RecordCase{5, 10, 1}, RecordCase{20, 1, 21}));

TEST(Score, LabelsShowPointsLivesAndLevel) {
    PlayScene s = runAt(3, 0);
    gameManager& gm = s.gm();
    s.frames(1);
    EXPECT_EQ(gm.tx_points->text, "0");
    EXPECT_EQ(gm.tx_lives->text, "2");
    EXPECT_EQ(gm.tx_level->text, "LV 3");
    gm.addPoints(1);
    gm.addPoints(5);
    EXPECT_EQ(gm.points, 6);
    EXPECT_EQ(gm.tx_points->text, "6");
}

TEST(Score, TheMultiplierScalesEveryClear) {
    PlayScene s = runAt(1, 0);
    gameManager& gm = s.gm();
    s.frames(1);
    // Both clears are scaled: 1 * 2 + 5 * 2 = 12.
    gm.costant_points = 2;
    gm.addPoints(1);
    gm.addPoints(5);
    EXPECT_EQ(gm.points, 12);
}

TEST(Score, APerfectScoresFiveAndAPlainClearOne) {
    PlayScene s(1, CUBEFILL_SOURCE_CONTENT);
    gameManager& gm = s.gm();
    // Has to be set before the first frame, because that is when the cube spawns.
    gm.forcedPerfect = true;  // the first cube is born in one colour
    s.frames(1);
    CubeManager* c = gm.currentCubeManager.get();
    ASSERT_TRUE(c->isPerfect);
    PlayScene::fillAll(*c, Color(gm.color[size_t(c->cube_colorStatment)]));
    EXPECT_EQ(gm.points, 5);
    EXPECT_EQ(gm.nPerfettiTotali, 1);
}

TEST(Score, AOneColourCubeFilledInAnotherColourIsAPlainClear) {
    PlayScene s(1, CUBEFILL_SOURCE_CONTENT);
    gameManager& gm = s.gm();
    gm.forcedPerfect = true;
    s.frames(1);
    CubeManager* c = gm.currentCubeManager.get();
    // The next palette index, wrapping from 4 to 0, so it always differs from the cube's own
    // colour.
    const size_t other = size_t((c->cube_colorStatment + 1) % 5);
    PlayScene::fillAll(*c, Color(gm.color[other]));
    EXPECT_EQ(gm.points, 1);
    EXPECT_EQ(gm.nPerfettiTotali, 1);  // it still counts as a one-colour cube
}

TEST(Score, AMixedCubeWhosePresentCellsShareTheFillColourIsAPerfect) {
    PlayScene s(1, CUBEFILL_SOURCE_CONTENT);
    gameManager& gm = s.gm();
    s.frames(1);
    CubeManager* c = gm.currentCubeManager.get();
    const Color shared(gm.color[2]);
    // Repaints the present cells too, so the cube matches the fill whatever colours it was born
    // with.
    for (auto& cell : c->Cubes) cell->getComponent<Image>()->color = shared;
    PlayScene::fillAll(*c, shared);
    EXPECT_EQ(gm.points, 5);
    // The five points come from the colours at the time of the clear, while this counter follows
    // `isPerfect`, so it may stay at 0.
    EXPECT_EQ(gm.nPerfettiTotali, c->isPerfect ? 1 : 0);
}

TEST(ScoreGoal, ComesFromTheCurrentLevelOfTheScoreMission) {
    PlayScene s(1, CUBEFILL_SOURCE_CONTENT, [](Engine& e) {
        auto& missions = e.findWithTag("achievment")->getComponent<achievmentsManager>()->allAchievments;
        // `lvl` indexes this list from zero, so 1 picks 15. No frame is needed before the checks:
        // loading the scene sets the goal.
        missions[2].valoreRichiesto = {5, 15, 30};
        missions[2].lvl = 1;
    });
    EXPECT_EQ(s.gm().pointsToReach, 15);
    EXPECT_FALSE(s.gm().goalCompleted);
}

TEST(ScoreGoal, ACompletedScoreMissionSetsNoGoal) {
    PlayScene s(1, CUBEFILL_SOURCE_CONTENT, [](Engine& e) {
        e.findWithTag("achievment")->getComponent<achievmentsManager>()->allAchievments[2].completed = true;
    });
    EXPECT_TRUE(s.gm().goalCompleted);
    EXPECT_EQ(s.gm().pointsToReach, 0);
}
