// Cost of one headless frame of the game scene with ten cubes falling (no
// drawing), against an empty engine frame in the same run.
#include <benchmark/benchmark.h>

#include "../tests/play/PlayScene.h"
#include "RatioReporter.h"
#include "platform/audio/VirtualAudioDevice.h"

using namespace cf;
using namespace cf::game;

namespace {

void BM_EmptyFrame(benchmark::State& state) {
    Engine e;
    for (auto _ : state) e.frame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

void BM_GameSceneTenCubesFalling(benchmark::State& state) {
    // Music plays as in the game (a song that has no device ends at once,
    // and the playlist would move on every frame).
    test::PlayScene s(1, CUBEFILL_SOURCE_CONTENT, [](Engine& e) {
        e.provide<AudioDevice>(std::make_shared<VirtualAudioDevice>(CUBEFILL_SOURCE_CONTENT));
    });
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

int main(int argc, char** argv) {
    return runWithRatios(argc, argv, {{"BM_GameSceneTenCubesFalling", "BM_EmptyFrame"}});
}
