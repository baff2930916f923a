// Mystery boxes: when they may spawn, what a cleared box grants, and the
// effect panel's timeline with its countdown.
#include <gtest/gtest.h>

#include <cmath>

#include "PlayScene.h"
#include "language/Languages.h"
#include "platform/anim/Animator.h"
#include "play/pauseSystem.h"
#include "play/power_manager.h"

using namespace cf;
using namespace cf::test;

namespace {

// The effect panels on the field, leaving out any already on their way out.
std::vector<GameObject*> panels(PlayScene& s) {
    std::vector<GameObject*> out;
    for (GameObject* o : s.gm().thisCanvas->children())
        if (!o->isDestroying() && o->getComponent<power_manager>()) out.push_back(o);
    return out;
}
power_manager& panel(PlayScene& s) {
    std::vector<GameObject*> all = panels(s);
    EXPECT_EQ(all.size(), 1u);
    return *all.at(0)->getComponent<power_manager>();
}
std::string panelState(PlayScene& s) { return panel(s).anim_power->currentState(); }

// Frames until `at` seconds of scaled time have passed since `from`.
void scaledUntil(PlayScene& s, double from, double at) {
    while (s.engine.time().time < from + at - 1e-6) s.frames(1);
}

// A box cleared now, as the spawn step and the cube would leave it.
void boxCleared(PlayScene& s) {
    s.gm().isEffecting = true;
    s.gm().mysteryBoxStart();
}

// The kind whose name the panel shows.
int kindShown(PlayScene& s) {
    const std::string& name = panel(s).title->text;
    for (size_t i = 0; i < s.gm().box_cases.size(); ++i)
        for (const std::string& n : s.gm().box_cases[i].nome)
            if (n == name) return int(i);
    return -1;
}

// One spawn step now, without the next one it schedules; the cube it made.
GameObject& spawnOne(gameManager& gm) {
    gm.SpawnCube();
    gm.cancelInvoke("SpawnCube");
    return *gm.lastCube[size_t(gm.NumberCubes == -1 ? 9 : gm.NumberCubes)];
}

void resume(PlayScene& s) {
    s.gm().pausePanel->getComponent<pauseSystem>()->resume();
    ASSERT_TRUE(s.until([&] { return !s.gm().isPause; }, 2));
}

}  // namespace

// --- when a box may spawn

struct GateCase {
    int cube;          // the spawn's number in the run
    bool isEffecting;  // a box or its bonus under way
    bool draws;        // the spawn draws for a box
};

void PrintTo(const GateCase& c, std::ostream* os) {
    *os << "cube " << c.cube << (c.isEffecting ? " while effecting" : "");
}

class SpawnGate : public ::testing::TestWithParam<GateCase> {};

TEST_P(SpawnGate, DrawsFromTheTenthCubeOnWhileNoBoxIsUnderWay) {
    const GateCase c = GetParam();
    PlayScene s(5);
    gameManager& gm = s.gm();
    s.frames(1);
    int boxes = 0;
    for (int round = 0; round < 300; ++round) {
        gm.totalCubes = c.cube - 1;
        gm.isEffecting = c.isEffecting;
        gm.mystery = -1;
        const bool box = spawnOne(gm).getComponent<CubeManager>()->isMysteryBox;
        boxes += box ? 1 : 0;
        if (!c.draws) {
            ASSERT_EQ(gm.mystery, -1) << "round " << round;
            ASSERT_FALSE(box);
            ASSERT_EQ(gm.isEffecting, c.isEffecting);
        } else {
            ASSERT_GE(gm.mystery, 0);
            ASSERT_LT(gm.mystery, 15);
            ASSERT_EQ(box, gm.mystery >= 13) << "draw " << gm.mystery;
            ASSERT_EQ(gm.isEffecting, box);
        }
    }
    // About 2 in 15 of 300 draws, when it draws at all.
    if (c.draws) {
        EXPECT_GT(boxes, 15);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SpawnGate,
                         ::testing::Values(GateCase{1, false, false}, GateCase{9, false, false},
                                           GateCase{10, false, true}, GateCase{11, false, true},
                                           GateCase{40, false, true}, GateCase{10, true, false},
                                           GateCase{40, true, false}));

// --- a box on the field

TEST(MysteryBox, ClearedItScoresOnePointNeverAPerfectAndOpensItsEffectPanel) {
    // A boxes mission that one box does not complete, so its progress shows.
    PlayScene s(2, CUBEFILL_SOURCE_CONTENT, [](Engine& e) {
        e.findWithTag("achievment")->getComponent<achievmentsManager>()->allAchievments[5].valoreRichiesto[0] = 5;
    });
    gameManager& gm = s.gm();
    s.frames(1);
    GameObject* box = nullptr;
    while (!box) {
        gm.totalCubes = 20;
        GameObject& made = spawnOne(gm);
        if (made.getComponent<CubeManager>()->isMysteryBox) {
            box = &made;
            gm.assignCube(gm.NumberCubes == -1 ? 9 : gm.NumberCubes);
        }
    }
    ASSERT_TRUE(gm.isEffecting);
    CubeManager& c = *box->getComponent<CubeManager>();
    const achievments& boxes = gm.managerAchievment->allAchievments[5];
    ASSERT_GT(boxes.valoreRichiesto.at(size_t(boxes.lvl)), boxes.valoreAttuale + 1);
    const int missionBefore = boxes.valoreAttuale;
    // Its cells all wear the template's one colour; still a plain clear.
    PlayScene::fillAll(c, Color(gm.color[0]));
    EXPECT_EQ(gm.points, 1);
    EXPECT_EQ(gm.nPerfetti, 0);
    EXPECT_EQ(boxes.valoreAttuale, missionBefore + 1);
    ASSERT_EQ(panels(s).size(), 1u);
    EXPECT_GE(kindShown(s), 0);
    // The panel only shows: none of it stands in the pointer's way.
    std::vector<GameObject*> todo = panels(s);
    while (!todo.empty()) {
        GameObject* o = todo.back();
        todo.pop_back();
        for (auto& comp : o->components()) EXPECT_FALSE(comp->hitsPointer()) << o->path();
        for (GameObject* child : o->children()) todo.push_back(child);
    }
    const float T = gm.box_cases[size_t(kindShown(s))].time;
    s.seconds(T + 0.7);
    EXPECT_TRUE(gm.isEffecting);
    s.seconds(0.1);
    EXPECT_FALSE(gm.isEffecting);
    EXPECT_TRUE(panels(s).empty());
}

// --- the timeline of one box

TEST(MysteryBox, TimedKindFollowsItsTimelineAndAPauseFreezesItAll) {
    PlayScene s;
    gameManager& gm = s.gm();
    s.frames(1);
    gm.box_cases.resize(1);  // only the points kind: the draw is 0
    const float T = gm.box_cases[0].time;
    ASSERT_GT(T, 4);
    ASSERT_FALSE(gm.box_cases[0].autoDestroy);
    double t0 = s.engine.time().time;
    boxCleared(s);

    EXPECT_EQ(gm.costant_points, 2);
    EXPECT_EQ(panel(s).title->text, "Double points");
    EXPECT_EQ(panel(s).totalTime, T);
    EXPECT_EQ(panel(s).valueSlider, 0);
    scaledUntil(s, t0, 0.07);
    EXPECT_FLOAT_EQ(panel(s).valueSlider, (T - 0.05f) / T);
    EXPECT_FLOAT_EQ(panel(s).slide->value, (T - 0.05f) / T);
    scaledUntil(s, t0, 0.67);
    EXPECT_EQ(panelState(s), "show");
    scaledUntil(s, t0, 0.74);
    EXPECT_EQ(panelState(s), "angle");
    scaledUntil(s, t0, 1.01);
    EXPECT_NEAR(panel(s).valueSlider, (T - 1.0f) / T, 0.051f / T);

    // Two seconds of pause change nothing.
    scaledUntil(s, t0, 3.01);
    gm.pause();
    const float bar = panel(s).valueSlider;
    s.seconds(2);
    EXPECT_EQ(panel(s).valueSlider, bar);
    EXPECT_EQ(gm.costant_points, 2);
    resume(s);
    EXPECT_EQ(panel(s).valueSlider, bar);
    t0 = s.engine.time().time - 3.01;  // the same time left as before the pause

    scaledUntil(s, t0, T - 0.04);
    EXPECT_EQ(gm.costant_points, 2);
    scaledUntil(s, t0, T + 0.04);
    EXPECT_EQ(gm.costant_points, 1);
    EXPECT_NEAR(panel(s).valueSlider, 0, 0.051f / T);
    scaledUntil(s, t0, T + 0.27);
    EXPECT_EQ(panelState(s), "angle");
    scaledUntil(s, t0, T + 0.34);
    EXPECT_EQ(panelState(s), "end");
    // Its last moments tick below zero; the bar stays at its minimum.
    EXPECT_LT(panel(s).valueSlider, 0);
    EXPECT_EQ(panel(s).slide->value, 0);
    scaledUntil(s, t0, T + 0.72);
    EXPECT_TRUE(gm.isEffecting);
    EXPECT_EQ(panels(s).size(), 1u);
    scaledUntil(s, t0, T + 0.79);
    EXPECT_FALSE(gm.isEffecting);
    EXPECT_TRUE(panels(s).empty());
    EXPECT_EQ(gm.costant_points, 1);
}

// --- what each kind grants

struct KindCase {
    int language;
    std::array<const char*, 3> names;
};

void PrintTo(const KindCase& c, std::ostream* os) { *os << (c.language == 1 ? "Italian" : "English"); }

class EachKind : public ::testing::TestWithParam<KindCase> {};

TEST_P(EachKind, GrantsItsBonusForItsTimeAndShowsItsNameInTheRunsLanguage) {
    std::array<bool, 3> seen{};
    for (uint64_t seed = 1; seed < 40 && !(seen[0] && seen[1] && seen[2]); ++seed) {
        PlayScene s(seed, CUBEFILL_SOURCE_CONTENT, [&](Engine& e) {
            e.findWithTag("language")->getComponent<Languages>()->currentLanguage = GetParam().language;
        });
        gameManager& gm = s.gm();
        s.frames(1);
        const int livesBefore = gm.lives;
        const double t0 = s.engine.time().time;
        boxCleared(s);
        const int kind = kindShown(s);
        ASSERT_GE(kind, 0);
        ASSERT_LT(kind, 3);
        if (seen[size_t(kind)]) continue;
        seen[size_t(kind)] = true;
        SCOPED_TRACE("kind " + std::to_string(kind));
        const mysteryBoxes& k = gm.box_cases[size_t(kind)];
        EXPECT_EQ(panel(s).title->text, GetParam().names[size_t(kind)]);
        EXPECT_EQ(panel(s).image->getComponent<Image>()->sprite, k.texture);
        EXPECT_EQ(gm.costant_points, kind == 0 ? 2 : 1);
        EXPECT_EQ(gm.forcedPerfect, kind == 1);
        EXPECT_EQ(gm.lives, livesBefore + (kind == 2 ? 1 : 0));
        EXPECT_EQ(gm.tx_lives->text, std::to_string(gm.lives));
        scaledUntil(s, t0, 0.8);
        // The lives kind shows no countdown and skips "angle".
        EXPECT_EQ(panel(s).totalTime > 0, !k.autoDestroy);
        EXPECT_EQ(panelState(s), k.autoDestroy ? "show" : "angle");
        scaledUntil(s, t0, k.time + 0.05);
        EXPECT_EQ(gm.costant_points, 1);
        EXPECT_FALSE(gm.forcedPerfect);
        EXPECT_EQ(gm.lives, livesBefore + (kind == 2 ? 1 : 0));
        EXPECT_TRUE(gm.isEffecting);
        scaledUntil(s, t0, k.time + 0.8);
        EXPECT_FALSE(gm.isEffecting);
        EXPECT_TRUE(panels(s).empty());
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
}

INSTANTIATE_TEST_SUITE_P(Languages, EachKind,
                         ::testing::Values(KindCase{0, {"Double points", "One-colour cubes", "Extra life"}},
                                           KindCase{1, {"Punti doppi", "Cubi monocolore", "Vita extra"}}));

TEST(MysteryBox, AKindBeyondTheThreeShowsItsPanelAndGrantsNothing) {
    bool met = false;
    for (uint64_t seed = 1; seed < 60 && !met; ++seed) {
        PlayScene s(seed);
        gameManager& gm = s.gm();
        s.frames(1);
        mysteryBoxes extra;
        extra.nome = {"Nothing", "Niente"};
        extra.time = 1;
        gm.box_cases.push_back(extra);
        const int lives = gm.lives;
        const double t0 = s.engine.time().time;
        boxCleared(s);
        if (kindShown(s) != 3) continue;
        met = true;
        EXPECT_EQ(gm.costant_points, 1);
        EXPECT_FALSE(gm.forcedPerfect);
        EXPECT_EQ(gm.lives, lives);
        scaledUntil(s, t0, 1.8);
        EXPECT_FALSE(gm.isEffecting);
        EXPECT_TRUE(panels(s).empty());
    }
    EXPECT_TRUE(met);
}

TEST(MysteryBox, CubesMadeInTheColoursWindowStayOneColourAfterIt) {
    PlayScene s(4);
    gameManager& gm = s.gm();
    s.frames(1);
    gm.forcedPerfect = false;
    CubeManager& before = *gm.currentCubeManager;
    before.isPerfect = false;
    gm.startSequence(gm.mystery_colors(4));
    ASSERT_TRUE(s.until([&] { return gm.totalCubes == 2; }, 4));
    CubeManager& during = *gm.lastCube[1]->getComponent<CubeManager>();
    s.seconds(1.5);
    ASSERT_FALSE(gm.forcedPerfect);
    EXPECT_FALSE(before.forcePerfect);
    EXPECT_FALSE(before.isPerfect);  // already falling when the window opened
    EXPECT_TRUE(during.forcePerfect);
    EXPECT_TRUE(during.isPerfect);
    for (auto& cell : during.Cubes)
        EXPECT_EQ(cell->getComponent<Image>()->color, Color(gm.color[size_t(during.cube_colorStatment)]));
    ASSERT_TRUE(s.until([&] { return gm.totalCubes == 3; }, 4));
    EXPECT_FALSE(gm.lastCube[2]->getComponent<CubeManager>()->forcePerfect);
}
