// What one mission report costs on the real settings file, against one
// committed write of the same store: a report looks at what another copy
// of the game may have stored before adding to it.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "BenchDir.h"
#include "app/Wiring.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/content/ContentTemplate.h"
#include "platform/store/SqliteStore.h"
#include "progression/achievmentsManager.h"

namespace {

constexpr int kColourMission = 4;   // written at each report
constexpr int kPerfectMission = 3;  // written only when a level completes

struct Boot {
    Boot() {
        std::string message;
        engine.setStore(cf::SqliteStore::open(dir.path(), message));
        auto registry = cf::makeRegistry();
        for (const char* name : {"Languages", "levelNotifics", "achievmentsManager"})
            engine.instantiate(cf::loadTemplate(CUBEFILL_SOURCE_CONTENT, registry,
                                                std::string("templates/managers/") + name + ".json"),
                               nullptr);
        missions = engine.findWithTag("achievment")->getComponent<cf::game::achievmentsManager>();
        // Levels out of reach: every report adds progress and completes nothing.
        for (auto& m : missions->allAchievments) m.valoreRichiesto.assign(m.valoreRichiesto.size(), 1 << 30);
    }
    BenchDir dir;
    cf::Engine engine;
    cf::game::achievmentsManager* missions = nullptr;
};

void StoreSetInt(benchmark::State& state) {
    Boot boot;
    int value = 0;
    for (auto _ : state) boot.engine.store().setInt("colors_valore", ++value);
}
BENCHMARK(StoreSetInt);

void MissionReport(benchmark::State& state) {
    Boot boot;
    for (auto _ : state) boot.missions->setAchievment(kColourMission, 1);
}
BENCHMARK(MissionReport);

void PartialMissionReport(benchmark::State& state) {
    Boot boot;
    for (auto _ : state) boot.missions->setPartialAchi(kPerfectMission, 1);
}
BENCHMARK(PartialMissionReport);

}  // namespace

BENCHMARK_MAIN();
