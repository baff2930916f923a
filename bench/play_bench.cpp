// Cost of one headless frame of the game scene with ten cubes falling (no
// drawing), against an empty engine frame in the same run.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "../tests/play/PlayScene.h"

using namespace cf;
using namespace cf::game;

namespace {

void BM_EmptyFrame(benchmark::State& state) {
    Engine e;
    for (auto _ : state) e.frame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

void BM_GameSceneTenCubesFalling(benchmark::State& state) {
    test::PlayScene s(1);
    gameManager& gm = s.gm();
    // Nothing ends the run, and the field holds ten cubes from here on.
    s.limit().setActive(false);
    s.until([&] { return gm.totalCubes == 10; }, 60);
    gm.cancelInvoke("SpawnCube");
    if (gm.totalCubes != 10) state.SkipWithError("the field did not fill up");
    for (auto _ : state) s.engine.frame(1.0 / 60.0);
    state.counters["cubes"] = double(s.engine.findGameObjectsWithTag("cube").size());
}
BENCHMARK(BM_GameSceneTenCubesFalling);

}  // namespace

int main(int argc, char** argv) { return runWithRatios(argc, argv, {{"BM_GameSceneTenCubesFalling", "BM_EmptyFrame"}}); }
