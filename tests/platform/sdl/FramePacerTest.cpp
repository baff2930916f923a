// Frame pacing on a fake clock: how long the pacer waits and sleeps, and
// what it reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/sdl/FramePacer.h"

using namespace cf;

namespace {

class Pacing : public ::testing::Test {
protected:
    double now = 100;
    std::vector<double> waits, sleeps;
    // When the next event comes, if one does.
    double eventAt = std::numeric_limits<double>::infinity();
    FramePacer pacer{[this] { return now; },
                     [this](double s) {
                         waits.push_back(s);
                         now += s;
                     },
                     [this](double s) {
                         sleeps.push_back(s);
                         now = std::min(now + s, std::max(now, eventAt));
                     }};
};

}  // namespace

TEST(PacingRate, AnOpenTargetRateMeansSixty) {
    EXPECT_EQ(FramePacer::rateFor(-1), 60);
    EXPECT_EQ(FramePacer::rateFor(0), 60);
    EXPECT_EQ(FramePacer::rateFor(61), 61);
}

TEST_F(Pacing, AQuickFrameWaitsForTheRestOfItsPeriodAndReportsTheRealLength) {
    EXPECT_NEAR(pacer.next(61).frame, 1.0 / 61, 1e-12);  // the first frame
    now += 0.004;                                        // the frame's own work
    double delta = pacer.next(61).frame;
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_NEAR(waits[0], 1.0 / 61 - 0.004, 1e-9);
    EXPECT_NEAR(delta, 1.0 / 61, 1e-9);
}

TEST_F(Pacing, ASlowFrameIsNotMadeToWaitAndItsLengthIsReported) {
    pacer.next(-1);
    now += 0.030;
    EXPECT_NEAR(pacer.next(-1).frame, 0.030, 1e-9);
    EXPECT_TRUE(waits.empty());
}

TEST_F(Pacing, AfterAStallFramesDoNotRaceToCatchUp) {
    pacer.next(60);
    now += 0.5;  // a long stall
    EXPECT_NEAR(pacer.next(60).frame, 0.5, 1e-9);
    // The next quick frame still waits out a full period.
    now += 0.001;
    EXPECT_NEAR(pacer.next(60).frame, 1.0 / 60, 1e-9);
    ASSERT_EQ(waits.size(), 1u);
}

TEST_F(Pacing, SteadyFramesKeepTheCadence) {
    pacer.next(50);
    for (int i = 0; i < 100; ++i) {
        now += 0.005;
        pacer.next(50);
    }
    EXPECT_NEAR(now - 100, 100 * 0.02, 1e-6);
}

// The game needs no frame for a while: the pacer sleeps until then or until
// an event, and the frame that follows covers one period; the rest comes
// back as idle time, so the clocks still move on by the real time.
TEST_F(Pacing, WhileTheGameNeedsNoFrameThePacerSleepsUntilItsWakeOrAnEvent) {
    const double inf = std::numeric_limits<double>::infinity(), period = 1.0 / 60;
    struct Case {
        const char* what;
        double idleFor;     // the game's answer, from the last frame's start
        double eventAfter;  // when an event comes, from the last frame's start
        double slept;       // how long the pacer sleeps
        double idle;        // what it reports as idle
    };
    const Case cases[] = {
        {"a wake in 2 s, no event", 2.0, inf, 2.0 - 0.004, 2.0 - period},
        {"never, a key at 5 s", inf, 5.0, inf, 5.0 - period},
        {"a wake in 2 s, a click at 0.5 s", 2.0, 0.5, 2.0 - 0.004, 0.5 - period},
        {"a wake within the period: paced as usual", period / 2, inf, -1, 0},
        {"an event at once: the period is still waited out", inf, 0.001, inf, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        now = 100;
        sleeps.clear();
        waits.clear();
        FramePacer fresh = pacer;
        fresh.next(60);
        const double start = now;
        eventAt = start + c.eventAfter;
        now += 0.004;  // the last frame's own work
        const FrameDelta d = fresh.next(60, c.idleFor);
        if (c.slept < 0) {
            EXPECT_TRUE(sleeps.empty());
        } else {
            ASSERT_EQ(sleeps.size(), 1u);
            if (c.slept == inf) EXPECT_EQ(sleeps[0], inf);
            else EXPECT_NEAR(sleeps[0], c.slept, 1e-9);
        }
        EXPECT_NEAR(d.idle, c.idle, 1e-9);
        EXPECT_NEAR(d.idle + d.frame, now - start, 1e-9);
        EXPECT_LE(d.frame, period + 1e-9);
        EXPECT_GE(now - start, period - 1e-9);
    }
}
