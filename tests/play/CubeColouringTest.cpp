// How a cube is coloured when it is made, and how its pattern is applied.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "platform/services/Random.h"

using namespace cf;
using namespace cf::game;
using namespace cf::test;

namespace {
// A freshly loaded run, before its first frame: nothing has drawn from the
// random source since it was seeded here.
struct FreshRun {
    // The scene member is built before this body runs, so anything that loading drew no longer
    // counts: seeding here puts the engine's source at the same starting point as ref.
    explicit FreshRun(uint64_t seed) : ref(seed) { s.engine.seed(seed); }
    PlayScene s;
    Random ref;
    // The cube has made its draws by the time this returns, so a test must then take the same
    // draws from ref, in the same order.
    CubeManager* make(const TemplateRef& t) {
        return s.engine.instantiate(t, s.gm().panel.get())->getComponent<CubeManager>();
    }
};
}  // namespace

class OneColourDraw : public ::testing::TestWithParam<uint64_t> {};

// Each cube takes one draw of four, then a single palette index if that draw was 1, or nine
// indices otherwise. One draw too many or too few puts the two sources out of step and upsets the
// cubes that follow as well.
TEST_P(OneColourDraw, OneDrawInFourMakesAOneColourCubeAndEveryOtherCellIsDrawnOnItsOwn) {
    FreshRun run(GetParam());
    const auto& palette = run.s.gm().color;
    int oneColour = 0;
    bool sawIndexZero = false;
    for (int n = 0; n < 200; ++n) {
        CubeManager* c = run.make(run.s.gm().CubePref);
        const int perfect = run.ref.range(0, 4);
        ASSERT_EQ(c->perfect, perfect);
        if (perfect == 1) {
            ++oneColour;
            const int k = run.ref.range(0, 5);
            EXPECT_TRUE(c->isPerfect);
            EXPECT_EQ(c->cube_colorStatment, k);
            for (int i = 0; i < 9; ++i) EXPECT_EQ(c->cellColor(i), Color(palette[size_t(k)]));
        } else {
            EXPECT_FALSE(c->isPerfect);
            for (int i = 0; i < 9; ++i) {
                const int k = run.ref.range(0, 5);
                sawIndexZero = sawIndexZero || k == 0;
                EXPECT_EQ(c->cellColor(i), Color(palette[size_t(k)]));
                EXPECT_EQ(c->reportColor[size_t(i)], c->cellColor(i));
            }
        }
    }
    // A quarter of 200 cubes is 50, so counts from 31 to 69 are accepted.
    EXPECT_GT(oneColour, 30);
    EXPECT_LT(oneColour, 70);
    EXPECT_TRUE(sawIndexZero);
}

INSTANTIATE_TEST_SUITE_P(Seeds, OneColourDraw, ::testing::Values(1u, 42u, 2024u));

TEST(OneColourDraw, WhileForcedEveryNewCubeIsOneColourWithoutTheOneInFourDraw) {
    FreshRun run(8);
    run.s.gm().forcedPerfect = true;
    for (int n = 0; n < 20; ++n) {
        CubeManager* c = run.make(run.s.gm().CubePref);
        EXPECT_TRUE(c->forcePerfect);
        EXPECT_TRUE(c->isPerfect);
        // Only the palette index is drawn from ref. Had the cube also taken the one-in-four draw,
        // the two sources would part here.
        EXPECT_EQ(c->cube_colorStatment, run.ref.range(0, 5));
    }
    run.s.gm().forcedPerfect = false;
    CubeManager* later = run.make(run.s.gm().CubePref);
    // isPerfect is not checked, because this cube may still come out in one colour by its own
    // draw.
    EXPECT_FALSE(later->forcePerfect);
}

TEST(MysteryBoxCube, KeepsItsTemplateColoursAndDrawsNothing) {
    FreshRun run(8);
    CubeManager* box = run.make(run.s.gm().mysteryBox_prefab);
    EXPECT_TRUE(box->isMysteryBox);
    EXPECT_FALSE(box->isPerfect);
    Color32 templateColour;
    ASSERT_TRUE(parseColor("#EEEAFBFF", templateColour));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(box->cellColor(i), Color(templateColour));
    // The source is where it was: the next draw is the first one.
    EXPECT_EQ(run.s.engine.random().range(0, 1000000), run.ref.range(0, 1000000));
}

TEST(Pattern, MissingCellsGoAndAreListedInAscendingOrder) {
    FreshRun run(8);
    CubeManager* c = run.make(run.s.gm().CubePref);
    // False marks a missing cell. The gaps 2, 5 and 8 are the indices that leave 2 when divided by
    // 3, which the loop below relies on.
    c->cube = Cube{true, true, false, true, true, false, true, true, false};
    c->getCubes();
    EXPECT_EQ(c->mancanti, (std::vector<int>{2, 5, 8}));
    for (int i = 0; i < 9; ++i) EXPECT_EQ(c->Cubes[size_t(i)]->activeSelf(), i % 3 != 2) << "cell " << i;
    // Not complete until every cell is there.
    c->winCheck();
    EXPECT_FALSE(c->isAnimating);
}

TEST(Pattern, EveryScenePatternMissesOneToFiveCellsAndTogetherTheyCoverAllNine) {
    PlayScene s;
    const auto& patterns = s.gm().cube;
    ASSERT_GE(patterns.size(), 17u);
    bool covered[9] = {};
    // Pattern 0 is skipped because it is never spawned, which leaves at least 16 patterns to
    // check.
    for (size_t p = 1; p < patterns.size(); ++p) {
        int missing = 0;
        for (int i = 0; i < 9; ++i)
            if (!patterns[p].cell(i)) {
                ++missing;
                covered[i] = true;
            }
        EXPECT_GE(missing, 1) << "pattern " << p;
        EXPECT_LE(missing, 5) << "pattern " << p;
    }
    for (int i = 0; i < 9; ++i) EXPECT_TRUE(covered[i]) << "cell " << i;
}
