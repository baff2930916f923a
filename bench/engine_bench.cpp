// Cost of one engine frame: an empty scene, and 200 objects that each have an
// update and a running sequence.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"

using namespace cf;

namespace {

class Spinner : public Component {
    CF_COMPONENT(Spinner)
    float angle = 0;
    void update() override { angle += engine().time().deltaTime * 90.f; }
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

}  // namespace

BENCHMARK_MAIN();
