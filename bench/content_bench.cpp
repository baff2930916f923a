// Loading a scene file (reading, checking every field and reference, then
// creating its objects) against only parsing the same JSON, in one run: the
// largest scene of the content folder (when the folder loads), and a
// generated scene of about 1200 objects, which shows the cost per object.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RatioReporter.h"
#include "app/Wiring.h"
#include "platform/Engine.h"
#include "platform/content/ContentScenes.h"

using namespace cf;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// The benchmarks hold pointers to these: parseOnly uses just text, already in memory, while
// prepare and loadAndBuild go through scenes by name.
struct BenchScene {
    fs::path dir;
    std::string name;
    std::string text;  // the scene file
    std::shared_ptr<ContentScenes> scenes;
};

void writeFile(const fs::path& p, const std::string& text) {
    // An ofstream creates no folders, so scenes/ and templates/ must exist before their files are
    // opened.
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

// Rows of cells with images, buttons whose actions reach across the scene,
// and template copies.
fs::path generateScene() {
    std::string pattern = (fs::temp_directory_path() / "cubefill-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    fs::path dir = pattern;
    json rows = json::array();
    // 40 rows of 25 cells give 40 * 26 = 1040 objects; 100 cubes of two objects each, Canvas and
    // Manager bring the scene to 1242.
    for (int r = 0; r < 40; ++r) {
        json cells = json::array();
        for (int c = 0; c < 25; ++c)
            cells.push_back(
                {{"name", "Cell" + std::to_string(c)},
                 {"rect", {{"pos", {c * 20, 0}}, {"size", {18, 18}}}},
                 {"components",
                  {{{"type", "Image"}, {"color", "#33AA55FF"}},
                   {{"type", "Button"},
                    {"onClick", {{{"target", "Manager"}, {"component", "Button"}, {"method", "click"}}}}}}}});
        // nlohmann::json reads a braced list as an object when every item is a pair starting with
        // a string, and as an array otherwise. The extra brace level keeps "components" an array
        // even with a single entry.
        rows.push_back({{"name", "Row" + std::to_string(r)},
                        {"rect", {{"pos", {0, r * 20}}}},
                        {"components", {{{"type", "Label"}, {"text", "row " + std::to_string(r)}}}},
                        {"children", cells}});
    }
    for (int i = 0; i < 100; ++i)
        rows.push_back({{"template", "templates/Cube.json"}, {"name", "Cube" + std::to_string(i)}});
    json clicks = json::array();
    // 200 is the least common multiple of 40 and 25, so each click names a different cell: i = 57
    // gives Canvas/Row17/Cell7.
    for (int i = 0; i < 200; ++i)
        clicks.push_back({{"target", "Canvas/Row" + std::to_string(i % 40) + "/Cell" + std::to_string(i % 25)},
                          {"component", "Button"},
                          {"method", "click"}});
    json scene = {{"objects",
                   {{{"name", "Canvas"}, {"children", rows}},
                    {{"name", "Manager"}, {"components", {{{"type", "PointerEvents"}, {"onClick", clicks}}}}}}}};
    const char* cube = R"({"object": {"name": "Cube", "tag": "cube", "components": [{"type": "Image"}],
                             "children": [{"name": "Face", "components": [{"type": "Label", "text": "?"}]}]}})";
    writeFile(dir / "scenes.json", R"({"scenes": [{"name": "Big", "file": "scenes/Big.json"}]})");
    writeFile(dir / "scenes/Big.json", scene.dump(1));
    writeFile(dir / "templates/Cube.json", cube);
    return dir;
}

std::string readText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The content folder's largest scene, when the folder loads.
bool pickContentScene(BenchScene& out) {
    const fs::path dir = CUBEFILL_SOURCE_CONTENT;
    std::error_code ec;
    // With an error_code a missing folder gives false instead of an exception, so it is skipped
    // without a message.
    if (!fs::is_regular_file(dir / "scenes.json", ec)) return false;
    try {
        auto scenes = ContentScenes::open(dir, makeRegistry());
        uintmax_t largest = 0;
        for (auto& e : scenes->entries()) {
            uintmax_t size = fs::file_size(dir / e.file, ec);
            // A failed file_size returns the largest uintmax_t, so without the ec test an
            // unreadable entry would win. Among equal sizes the first entry stays.
            if (!ec && size > largest) {
                largest = size;
                out.name = e.name;
                out.text = readText(dir / e.file);
            }
        }
        if (out.name.empty()) return false;
        std::atomic<float> progress{0};
        // The result is dropped: a scene that fails throws here and ends in the catch below. By
        // then out already has a name and text, so the caller may use it only when this returns
        // true.
        scenes->prepare(out.name, progress);  // it must load to be measured
        out.dir = dir;
        out.scenes = scenes;
        return true;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "content_bench: the content folder does not load (%s); using a generated scene\n",
                     e.what());
        return false;
    }
}

void parseOnly(benchmark::State& state, const BenchScene* s) {
    for (auto _ : state) {
        // The document is also destroyed inside the timed loop, so freeing it counts towards the
        // baseline.
        json doc = json::parse(s->text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(s->text.size()));
}

// Reading and checking: what runs on the loading thread.
void prepare(benchmark::State& state, const BenchScene* s) {
    for (auto _ : state) {
        std::atomic<float> progress{0};
        auto prepared = s->scenes->prepare(s->name, progress);
        benchmark::DoNotOptimize(prepared);
    }
}

// Reading, checking, then creating every object and binding its fields.
void loadAndBuild(benchmark::State& state, const BenchScene* s) {
    size_t objects = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A fresh engine for each iteration, so build never adds to the objects of the previous
        // one. Making and destroying it happens with the timer paused.
        auto engine = std::make_unique<Engine>();
        state.ResumeTiming();
        std::atomic<float> progress{0};
        auto prepared = s->scenes->prepare(s->name, progress);
        s->scenes->build(*prepared, *engine);
        state.PauseTiming();
        // Counted before the engine goes; dividing the measured time by this counter gives the
        // cost per object.
        objects = engine->allObjects().size();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["objects"] = double(objects);
}

}  // namespace

int main(int argc, char** argv) {
    // Initialize takes its own flags out of argv, so it must run before the check for unrecognized
    // ones.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

    // Map nodes don't move when others are added, so the reference below and the pointers given to
    // the benchmarks stay valid. The map must outlive the run.
    std::map<std::string, BenchScene> scenes;
    BenchScene content;
    if (pickContentScene(content)) scenes["content"] = std::move(content);
    BenchScene& generated = scenes["generated"];
    generated.dir = generateScene();
    generated.name = "Big";
    generated.text = readText(generated.dir / "scenes/Big.json");
    generated.scenes = ContentScenes::open(generated.dir, makeRegistry());
    for (auto& [label, scene] : scenes) {
        std::fprintf(stderr, "content_bench: %s: scene %s of %s, %zu bytes\n", label.c_str(), scene.name.c_str(),
                     scene.dir.c_str(), scene.text.size());
        benchmark::RegisterBenchmark(("Parse/" + label).c_str(), parseOnly, &scene)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("Prepare/" + label).c_str(), prepare, &scene)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("LoadAndBuild/" + label).c_str(), loadAndBuild, &scene)
            ->Unit(benchmark::kMillisecond);
    }

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // The names must match the registered ones exactly, since the reporter looks times up by name;
    // a pair with a benchmark that did not run prints nothing. Prepare at 30 ms against Parse at
    // 10 ms prints 3.00.
    for (auto& [label, _] : scenes)
        for (const char* step : {"Prepare/", "LoadAndBuild/"}) reporter.printRatio(step + label, "Parse/" + label);
    benchmark::Shutdown();
    std::error_code ec;
    // Only the generated folder is removed; the content scene's dir is the source folder itself.
    fs::remove_all(generated.dir, ec);
    return 0;
}
