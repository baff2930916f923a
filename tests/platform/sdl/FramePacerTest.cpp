// Frame pacing on a fake clock: how long the pacer waits and what it reports.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/FramePacer.h"

using namespace cf;

namespace {

class Pacing : public ::testing::Test {
protected:
    double now = 100;
    std::vector<double> waits;
    FramePacer pacer{[this] { return now; }, [this](double s) {
                         waits.push_back(s);
                         now += s;
                     }};
};

}  // namespace

TEST(PacingRate, AnOpenTargetRateMeansSixty) {
    EXPECT_EQ(FramePacer::rateFor(-1), 60);
    EXPECT_EQ(FramePacer::rateFor(0), 60);
    EXPECT_EQ(FramePacer::rateFor(61), 61);
}

TEST_F(Pacing, AQuickFrameWaitsForTheRestOfItsPeriodAndReportsTheRealLength) {
    EXPECT_NEAR(pacer.next(61), 1.0 / 61, 1e-12);  // the first frame
    now += 0.004;                                  // the frame's own work
    double delta = pacer.next(61);
    ASSERT_EQ(waits.size(), 1u);
    EXPECT_NEAR(waits[0], 1.0 / 61 - 0.004, 1e-9);
    EXPECT_NEAR(delta, 1.0 / 61, 1e-9);
}

TEST_F(Pacing, ASlowFrameIsNotMadeToWaitAndItsLengthIsReported) {
    pacer.next(-1);
    now += 0.030;
    EXPECT_NEAR(pacer.next(-1), 0.030, 1e-9);
    EXPECT_TRUE(waits.empty());
}

TEST_F(Pacing, AfterAStallFramesDoNotRaceToCatchUp) {
    pacer.next(60);
    now += 0.5;  // a long stall
    EXPECT_NEAR(pacer.next(60), 0.5, 1e-9);
    // The next quick frame still waits out a full period.
    now += 0.001;
    EXPECT_NEAR(pacer.next(60), 1.0 / 60, 1e-9);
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
