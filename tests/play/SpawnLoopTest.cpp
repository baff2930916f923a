// The spawn loop of a run: its cadence, the pattern order, and the speeds
// that cubes are born with.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "PlayScene.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {

// The index of `pattern` in the run's pattern list; -1 if it is none of them.
int patternIndex(const gameManager& gm, const Cube& pattern) {
    for (size_t i = 0; i < gm.cube.size(); ++i) {
        bool same = true;
        for (int c = 0; c < 9; ++c) same = same && gm.cube[i].cell(c) == pattern.cell(c);
        if (same) return int(i);
    }
    return -1;
}

// Plays frames with the bottom limit switched off, so that nothing ends the
// run, and notes every spawn: its time and the pattern of the new cube.
struct SpawnLog {
    std::vector<double> times;
    std::vector<int> patterns;
};
SpawnLog watchSpawns(PlayScene& s, int spawns) {
    s.limit().setActive(false);
    SpawnLog log;
    int seen = 0;
    while (int(log.times.size()) < spawns && s.engine.time().time < 600) {
        s.frames(1);
        gameManager& gm = s.gm();
        while (seen < gm.totalCubes) {
            ++seen;
            int slot = gm.NumberCubes == -1 ? 9 : gm.NumberCubes;
            log.times.push_back(s.engine.time().time);
            log.patterns.push_back(patternIndex(gm, gm.lastCube[size_t(slot)]->getComponent<CubeManager>()->cube));
        }
    }
    return log;
}

}  // namespace

TEST(SpawnLoop, FirstCubeAtStartThenEveryIntervalAndQuickerFromTheTenth) {
    PlayScene s(7);
    const float interval = s.gm().time;
    SpawnLog log = watchSpawns(s, 14);
    ASSERT_EQ(log.times.size(), 14u);
    EXPECT_NEAR(log.times[0], kFrame, 1e-9);  // on start, in the first frame
    for (size_t k = 1; k < log.times.size(); ++k) {
        // Cube k+1 follows cube k; the eleventh and later come 0.25 s sooner.
        const double expected = k < 10 ? interval : interval - 0.25;
        EXPECT_NEAR(log.times[k] - log.times[k - 1], expected, 1.01 * kFrame) << "cube " << k + 1;
    }
    EXPECT_FLOAT_EQ(s.gm().time, interval - 0.25f);  // shortened once only
}

TEST(SpawnLoop, TheFirstCubeIsTheTargetAtOnce) {
    PlayScene s(3);
    s.frames(1);
    gameManager& gm = s.gm();
    ASSERT_EQ(gm.totalCubes, 1);
    EXPECT_EQ(gm.currentCube, 0);
    EXPECT_EQ(gm.currentCubeManager.get(), gm.lastCube[0]->getComponent<CubeManager>());
    EXPECT_FALSE(gm.JustStart);
    EXPECT_EQ(s.selector().target, gm.lastCube[0]);
}

class PatternOrder : public ::testing::TestWithParam<uint64_t> {};

TEST_P(PatternOrder, OneShuffleOfAllButTheFirstPatternRepeatsAllRunLong) {
    PlayScene s(GetParam());
    const int n = int(s.gm().cube.size());
    ASSERT_GE(n, 2);
    const int cycle = n - 1;
    SpawnLog log = watchSpawns(s, 2 * cycle + 1);
    ASSERT_EQ(int(log.patterns.size()), 2 * cycle + 1);

    std::vector<int> first(log.patterns.begin(), log.patterns.begin() + cycle);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(static_cast<size_t>(cycle));
    for (int i = 0; i < cycle; ++i) all[size_t(i)] = i + 1;
    EXPECT_EQ(sorted, all) << "every pattern but index 0, each once per cycle";
    for (int k = cycle; k < int(log.patterns.size()); ++k)
        EXPECT_EQ(log.patterns[size_t(k)], log.patterns[size_t(k - cycle)]) << "spawn " << k + 1;
}

INSTANTIATE_TEST_SUITE_P(Seeds, PatternOrder, ::testing::Values(1u, 2u, 99u));

TEST(PatternOrder, DiffersBetweenSeeds) {
    PlayScene a(1), b(2);
    a.frames(1);
    b.frames(1);
    EXPECT_NE(a.gm().listaNumeri, b.gm().listaNumeri);
    EXPECT_EQ(a.gm().listaNumeri.back(), 0);  // the unused last position
}

class BirthSpeeds : public ::testing::TestWithParam<int> {};

TEST_P(BirthSpeeds, FollowTheScreenHeightAndRiseByOneStepPerClear) {
    const int height = GetParam();
    PlayScene s(5, CUBEFILL_SOURCE_CONTENT, {}, Screen{height * 9 / 16, height});
    gameManager& gm = s.gm();
    const float base = gm.speed * float(height) / 100.f;
    const float step = float(height) * 0.8f / 559.f;
    EXPECT_EQ(gm.shared().screenCostant, height);
    EXPECT_FLOAT_EQ(gm.currentSpeed, base);
    EXPECT_FLOAT_EQ(gm.accelerazione, step);

    s.frames(1);
    CubeManager* first = gm.currentCubeManager.get();
    EXPECT_FLOAT_EQ(first->speed, base);
    EXPECT_FLOAT_EQ(s.selector().speed, base);
    s.clearTarget();
    EXPECT_FLOAT_EQ(gm.currentSpeed, base + step);
    EXPECT_FLOAT_EQ(first->speed, base);  // a cube keeps the speed it was born with
    s.until([&] { return gm.totalCubes == 2; });
    EXPECT_FLOAT_EQ(gm.currentCubeManager->speed, base + step);
}

INSTANTIATE_TEST_SUITE_P(ScreenHeights, BirthSpeeds, ::testing::Values(960, 1118, 1920));

TEST(BirthSpeeds, OnATallScreenAClearAddsOnePointSixPixelsPerSecond) {
    PlayScene s(5, CUBEFILL_SOURCE_CONTENT, {}, Screen{629, 1118});
    EXPECT_FLOAT_EQ(s.gm().accelerazione, 1.6f);
}

TEST(Falling, ACubeDropsItsSpeedTimesEachPhysicsStep) {
    PlayScene s(5);
    s.frames(1);
    CubeManager* c = s.gm().currentCubeManager.get();
    const float y0 = c->gameObject().position().y;
    s.seconds(1);
    // 60 frames of 1/60 s are 50 steps of 0.02 s.
    EXPECT_NEAR(y0 - c->gameObject().position().y, c->speed * 1.0f, 0.05f);
}
