// Game over: the run's bookkeeping, the final score and the record, the
// results panel's count-up and stars, and the field cleared behind it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "PlayScene.h"
#include "app/Launch.h"
#include "platform/store/SettingsStore.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {

constexpr int kStartingPlayerPoints = 100;

struct StoredRecord {
    std::optional<int> asInt;
    std::string asText;  // a damaged value of the wrong kind; empty: none
};

// A run of a player at `level` with `record` in the store.
PlayScene runAt(int level, StoredRecord record) {
    return PlayScene(1, CUBEFILL_SOURCE_CONTENT, [&](Engine& e) {
        auto* missions = e.findWithTag("achievment")->getComponent<achievmentsManager>();
        missions->livello = level - 1;
        missions->points = kStartingPlayerPoints;
        if (record.asInt) e.store().setInt("record", *record.asInt);
        if (!record.asText.empty()) e.store().setString("record", record.asText);
    });
}

const std::string& text(const Ref<Label>& label) { return label->text; }

}  // namespace

struct RunEnd {
    const char* name;
    int points;
    int level;
    StoredRecord stored;
    int finalScore;
    std::string earned;  // the "+n" label
    int credited;        // added to the player's points
    int recordAfter;     // in the run and in the store
};

void PrintTo(const RunEnd& c, std::ostream* os) { *os << c.name; }

class GameOverResults : public testing::TestWithParam<RunEnd> {};

TEST_P(GameOverResults, CreditsTheRawPointsAndKeepsTheFinalScoreAsRecord) {
    const RunEnd c = GetParam();
    PlayScene s = runAt(c.level, c.stored);
    gameManager& gm = s.gm();
    s.frames(1);
    gm.points = c.points;
    gm.lose();

    EXPECT_FALSE(gm.isPlaying);
    EXPECT_TRUE(gm.isDead);
    EXPECT_TRUE(gm.deadPanel->activeInHierarchy());
    EXPECT_EQ(gm.points, c.finalScore);
    EXPECT_EQ(gm.managerAchievment->points, kStartingPlayerPoints + c.credited);
    EXPECT_EQ(text(gm.earnedPoints), c.earned);
    EXPECT_EQ(gm.record, c.recordAfter);
    EXPECT_EQ(s.engine.store().getInt("record"), c.recordAfter);
    EXPECT_EQ(text(gm.tx_record), "RECORD: " + std::to_string(c.recordAfter));
    const Color background = gm.death->color;
    EXPECT_TRUE(
        std::any_of(gm.colorDeath.begin(), gm.colorDeath.end(), [&](Color32 k) { return Color(k) == background; }));

    s.seconds(0.64 + 1.4);
    EXPECT_EQ(text(gm.scoredPoints), std::to_string(c.finalScore));
}

INSTANTIATE_TEST_SUITE_P(Runs, GameOverResults,
                         testing::Values(RunEnd{"SevenPointsAtLevelThree", 7, 3, {0, {}}, 21, "+7", 7, 21},
                                         // Nothing credited: the label keeps its scene text.
                                         RunEnd{"NoPoints", 0, 1, {5, {}}, 0, "+0", 0, 5},
                                         RunEnd{"AScoreEqualToTheRecord", 7, 3, {21, {}}, 21, "+7", 7, 21},
                                         RunEnd{"NoRecordStoredYet", 4, 2, {}, 8, "+4", 4, 8},
                                         // A text where the number belongs reads as 0, as the store's rules say.
                                         RunEnd{"ARecordStoredAsText", 3, 1, {{}, "12"}, 3, "+3", 3, 3},
                                         RunEnd{"ANegativeRecord", 0, 1, {-4, {}}, 0, "+0", 0, 0}),
                         [](const testing::TestParamInfo<RunEnd>& i) { return std::string(i.param.name); });

TEST(GameOver, ARecordStoredMeanwhileByAnotherCopyOfTheGameIsNotLowered) {
    PlayScene s = runAt(1, {2, {}});
    gameManager& gm = s.gm();
    s.frames(1);
    s.engine.store().setInt("record", 50);  // the other copy's run ended first
    gm.points = 7;
    gm.lose();
    EXPECT_EQ(gm.record, 7);
    EXPECT_EQ(s.engine.store().getInt("record"), 50);
}

TEST(GameOver, ComesOncePerRun) {
    PlayScene s = runAt(2, {});
    gameManager& gm = s.gm();
    s.frames(1);
    gm.points = 4;
    gm.lose();
    gm.lose();  // a late wrong fill, or a cube at the limit
    EXPECT_EQ(gm.points, 8);
    EXPECT_EQ(gm.managerAchievment->points, kStartingPlayerPoints + 4);
    EXPECT_EQ(gm.record, 8);
}

TEST(GameOver, ClearsTheFieldAndResetsTheLabelsAfterPointSevenSeconds) {
    PlayScene s(31);
    gameManager& gm = s.gm();
    s.frames(1);
    gm.points = 3;
    gm.lives = 1;
    gm.updateUI();
    ASSERT_TRUE(s.until([&] { return gm.isDead; }, 30));  // the first cube reaches the limit
    s.frames(40);
    EXPECT_EQ(text(gm.tx_points), "3");
    EXPECT_EQ(text(gm.tx_lives), "1");
    EXPECT_FALSE(s.engine.findGameObjectsWithTag("cube").empty());
    s.frames(4);
    EXPECT_EQ(text(gm.tx_points), "0");
    EXPECT_EQ(text(gm.tx_lives), "2");
    EXPECT_TRUE(s.engine.findGameObjectsWithTag("cube").empty());
}

// --- the count-up

TEST(CountUpOnThePanel, ATargetUpToTenShowsAtOnce) {
    PlayScene s = runAt(1, {});
    gameManager& gm = s.gm();
    s.frames(1);
    gm.points = 8;
    gm.lose();
    EXPECT_EQ(text(gm.scoredPoints), "8");
    for (int f = 0; f < 60; ++f) {
        s.frames(1);
        ASSERT_EQ(text(gm.scoredPoints), "8") << "frame " << f;
    }
}

TEST(CountUpOnThePanel, ElevenWaitsPointSixFourThenClimbsOneStepAFrame) {
    PlayScene s = runAt(1, {});
    gameManager& gm = s.gm();
    s.frames(1);
    gm.points = 11;
    gm.lose();
    EXPECT_EQ(text(gm.scoredPoints), "0");
    // 0.64 s is 38.4 frames: the first step comes with frame 39. Step n shows
    // n * 11 / 75 to the nearest integer; after 75 steps the text stays 11.
    for (int frame = 1; frame <= 39 + 80; ++frame) {
        s.frames(1);
        const int step = frame - 38;
        const int expected = step < 1 ? 0 : step <= 75 ? (22 * step + 75) / 150 : 11;
        ASSERT_EQ(text(gm.scoredPoints), std::to_string(expected)) << "frame " << frame;
    }
}

// --- stars and the skill title

struct StarCase {
    float perfects;
    float oneColourCubes;
    float rating;
    int stars;
};

void PrintTo(const StarCase& c, std::ostream* os) { *os << "rating " << c.rating; }

class Stars : public testing::TestWithParam<StarCase> {};

TEST_P(Stars, ShowStrictlyAboveTheirThresholdsAtOneOneAndAHalfAndTwoSeconds) {
    const StarCase c = GetParam();
    PlayScene s = runAt(1, {});
    gameManager& gm = s.gm();
    s.frames(1);
    gm.nPerfetti = c.perfects;
    gm.nPerfettiTotali = c.oneColourCubes;
    gm.lose();
    ASSERT_EQ(gm.skills, c.rating);
    EXPECT_EQ(gm.skillTitle->activeSelf(), c.stars > 0);

    auto shown = [&] {
        int n = 0;
        for (auto& star : gm.star_obj) n += star->activeSelf() ? 1 : 0;
        return n;
    };
    // (seconds after game over, stars that have come by then at most)
    const std::vector<std::pair<double, int>> timeline = {{0.95, 0}, {1.05, 1}, {1.45, 1},
                                                          {1.55, 2}, {1.95, 2}, {2.05, 3}};
    double now = 0;
    for (auto [at, upTo] : timeline) {
        s.seconds(at - now);
        now = at;
        EXPECT_EQ(shown(), std::min(upTo, c.stars)) << "at " << at << " s";
    }
    // Stars go in order, never the second without the first.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gm.star_obj[size_t(i)]->activeSelf(), i < c.stars);
}

INSTANTIATE_TEST_SUITE_P(Ratings, Stars,
                         testing::Values(StarCase{1, 10, 10, 0}, StarCase{21, 200, 10.5f, 1}, StarCase{2, 5, 40, 1},
                                         StarCase{81, 200, 40.5f, 2}, StarCase{4, 5, 80, 2},
                                         StarCase{161, 200, 80.5f, 3},
                                         // Perfects on randomly coloured cubes count too.
                                         StarCase{3, 2, 150, 3},
                                         // No one-colour cube cleared: no rating at all.
                                         StarCase{2, 0, 0, 0}));

// --- the record across launches of the program

TEST(GameOver, TheRecordIsKeptAcrossARestartOfTheProgram) {
    const std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "cubefill-record-kept";
    std::filesystem::remove_all(dir);
    auto launch = [&](auto&& inGame) {
        LaunchOptions options;
        options.headless = true;
        options.scene = "Game";
        options.dataDir = dir.string();
        options.seed = 5;
        options.frames = 5;
        Launch l(options);
        ASSERT_TRUE(l.start());
        l.run();
        ASSERT_EQ(l.engine().sceneName(), "Game");
        inGame(*l.engine().findWithTag("manager")->getComponent<gameManager>());
        l.run();
    };
    launch([](gameManager& gm) {
        EXPECT_EQ(gm.record, 0);
        gm.points = 6;
        gm.lose();
    });
    launch([](gameManager& gm) { EXPECT_EQ(gm.record, 6 * gm.level); });
    std::filesystem::remove_all(dir);
}
