// Cost of one engine frame: an empty scene; 200 objects that each have an
// update and a running sequence; 200 objects whose component overrides no
// moment (they should cost next to nothing); and the growth of a frame from
// 100 to 10 000 objects, which must be linear. Objects sit three deep under
// the root, a tenth of them with an update and a sequence, a tenth inactive,
// so the passes have something to skip.
#include <benchmark/benchmark.h>

#include "RatioReporter.h"
#include "platform/Engine.h"

using namespace cf;

namespace {

class Spinner : public Component {
    CF_COMPONENT(Spinner)
    float angle = 0;
    void update() override { angle += engine().time().deltaTime * 90.f; }
};

// A component like a plain marker or settings holder: no per-frame work.
class Quiet : public Component {
    CF_COMPONENT(Quiet)
    int value = 0;
};

Sequence tick(float* counter) {
    for (;;) {
        *counter += 1;
        co_await seconds(0.016f);
    }
}

void BM_EmptyFrame(benchmark::State& state) {
    Engine e;
    for (auto _ : state) e.frame(1.0 / 60.0);
}
BENCHMARK(BM_EmptyFrame);

void BM_Frame200Objects(benchmark::State& state) {
    Engine e;
    float counter = 0;
    GameObject* root = e.createObject("Root");
    for (int i = 0; i < 200; ++i) {
        GameObject* o = e.createObject("O" + std::to_string(i), root);
        auto* s = o->addComponent<Spinner>();
        s->startSequence(tick(&counter));
    }
    for (auto _ : state) e.frame(1.0 / 60.0);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_Frame200Objects);

void BM_Frame200QuietObjects(benchmark::State& state) {
    Engine e;
    GameObject* root = e.createObject("Root");
    for (int i = 0; i < 200; ++i) e.createObject("O" + std::to_string(i), root)->addComponent<Quiet>();
    for (auto _ : state) e.frame(1.0 / 60.0);
}
BENCHMARK(BM_Frame200QuietObjects);

void BM_FrameGrowth(benchmark::State& state) {
    Engine e;
    float counter = 0;
    const int n = int(state.range(0));
    GameObject* root = e.createObject("Root");
    GameObject* group = nullptr;
    GameObject* row = nullptr;
    for (int i = 0; i < n; ++i) {
        if (i % 100 == 0) group = e.createObject("G" + std::to_string(i), root);
        if (i % 10 == 0) row = e.createObject("R" + std::to_string(i), group);
        GameObject* o = e.createObject("O" + std::to_string(i), row);
        o->addComponent<Quiet>();
        if (i % 10 == 3) o->addComponent<Spinner>()->startSequence(tick(&counter));
        if (i % 10 == 7) o->setActive(false);
    }
    for (auto _ : state) e.frame(1.0 / 60.0);
    state.SetComplexityN(n);
    benchmark::DoNotOptimize(counter);
}
BENCHMARK(BM_FrameGrowth)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

}  // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv,
                         {{"BM_Frame200Objects", "BM_EmptyFrame"},
                          {"BM_Frame200QuietObjects", "BM_EmptyFrame"},
                          {"BM_FrameGrowth/1000", "BM_FrameGrowth/100"},
                          {"BM_FrameGrowth/10000", "BM_FrameGrowth/1000"}});
}
