// Drawing a busy frame with the software renderer, against a bare frame of
// the same size (clear and present) in the same run. Target: the busy frame
// costs at most 2x the bare one.
//
// The canvas draws again only where the picture changed, so the busy frame
// changes every iteration as a running game does (BM_BusyFrame); beside it
// the same scene standing still (BM_BusyFrameStill) and drawn whole, as the
// first frame of a scene is (BM_BusyFrameFull).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RatioReporter.h"
#include "platform/Engine.h"
#include "platform/sdl/SoftwareCanvas.h"
#include "platform/ui/Graphic.h"

using namespace cf;

namespace {

GameObject* box(Engine& e, float x, float y, float w, float h, GameObject* parent = nullptr) {
    GameObject* o = e.createObject("Element", parent);
    o->transform.anchorMin = o->transform.anchorMax = {0, 0};
    o->transform.pivot = {0, 0};
    o->transform.anchoredPosition = {x, y};
    o->transform.sizeDelta = {w, h};
    return o;
}

Image* image(Engine& e, const char* sprite, Color tint, float x, float y, float w, float h) {
    auto* img = box(e, x, y, w, h)->addComponent<Image>();
    if (sprite) img->sprite.path = sprite;
    img->color = tint;
    return img;
}

// What changes from one frame of a running game to the next.
struct Moving {
    std::vector<GameObject*> cells;  // the ten cubes'
    Label* score = nullptr;
    Image* mark = nullptr;  // a pad mark
};

// A game screen's worth: the backdrop, ten falling cubes of nine cells, the pad with its
// marks, colour buttons, swipe segments, icons, panels and 20 labels.
Moving buildBusyScene(Engine& e) {
    Moving moving;
    const Color palette[5] = {{1, .3f, .3f}, {.3f, 1, .4f}, {.3f, .6f, 1}, {1, .9f, .2f}, {.8f, .4f, 1}};
    int elements = 0;
    // The game's opaque backdrop over the whole screen comes first.
    auto* backdrop = image(e, nullptr, Color(.106f, .122f, .231f), 0, 0, 0, 0);
    backdrop->gameObject().transform.anchorMax = {1, 1};
    ++elements;
    image(e, "images/panel.png", Color(.2f, .22f, .3f), 10, 10, 305, 560);
    ++elements;
    for (int cube = 0; cube < 10; ++cube)
        for (int cell = 0; cell < 9; ++cell, ++elements)
            moving.cells.push_back(&image(e, cell % 4 == 0 ? "images/cell_empty.png" : "images/cell.png",
                                          palette[(cube + cell) % 5], 20 + (cube % 3) * 100 + (cell % 3) * 27,
                                          300 + (cube / 3) * 70 + (cell / 3) * 27, 26, 26)
                                        ->gameObject());
    for (int cell = 0; cell < 9; ++cell, elements += 2) {
        float x = 75 + (cell % 3) * 60, y = 60 + (cell / 3) * 60;
        image(e, "images/pad_cell.png", Color(1, 1, 1), x, y, 56, 56);
        Image* mark = image(e, "images/pad_mark.png", palette[cell % 5], x + 8, y + 8, 40, 40);
        if (cell == 4) moving.mark = mark;
    }
    for (int i = 0; i < 5; ++i, elements += 2) {
        image(e, "images/color_button.png", palette[i], 20 + i * 60, 250, 40, 40);
        image(e, "images/pointer.png", palette[i], 30 + i * 60, 235, 20, 14);
    }
    for (int i = 0; i < 6; ++i, ++elements) {
        Image* seg = image(e, "images/swipe.png", palette[i % 5], 100 + i * 20, 100 + i * 15, 64, 8);
        seg->gameObject().transform.pivot = {0, 0.5f};
        seg->gameObject().transform.rotation = float(i * 30);
    }
    const char* icons[] = {"images/icon_pause.png", "images/icon_music.png", "images/icon_home.png", "images/star.png",
                           "images/icon_heart.png"};
    while (elements < 150) {
        int i = elements;
        if (i % 3 == 0) image(e, nullptr, Color(1, 1, 1, .15f), float(i % 10) * 32, 540, 30, 3);
        else image(e, icons[i % 5], Color(1, 1, 1), float(i % 10) * 32, 500 + float(i % 2) * 20, 24, 24);
        ++elements;
    }
    for (int i = 0; i < 20; ++i) {
        auto* l = box(e, 10 + (i % 2) * 160, 20 + i * 27, 150, 24)->addComponent<Label>();
        l->text = (i % 2 ? "Points " : "Level ") + std::to_string(i * 37);
        l->fontSize = 14 + float(i % 3) * 4;
        l->bold = i % 4 == 0;
        if (i == 1) moving.score = l;
    }
    return moving;
}

// One frame of a running game: the cubes fall two pixels (back up after
// twenty frames, so they stay in view), the score counts (through ten texts,
// rasterised once each as the cache keeps them) and a pad mark turns to
// another colour.
void step(Engine& e, Moving& m, long frame) {
    static const Color palette[5] = {{1, .3f, .3f}, {.3f, 1, .4f}, {.3f, .6f, 1}, {1, .9f, .2f}, {.8f, .4f, 1}};
    const float fall = (frame / 20) % 2 == 0 ? -2 : 2;
    for (GameObject* cell : m.cells) cell->transform.anchoredPosition.y += fall / e.screen().pixelsPerUnit();
    m.score->text = "Points " + std::to_string((frame % 10) * 37);
    m.mark->color = palette[frame % 5];
}

void BM_BareFrame(benchmark::State& state) {
    Engine engine;
    SoftwareCanvas canvas(engine.screen(), CUBEFILL_SOURCE_CONTENT);
    for (auto _ : state) {
        canvas.clear();
        canvas.present();
    }
}
BENCHMARK(BM_BareFrame)->Unit(benchmark::kMicrosecond);

enum class Busy { Running, Still, Whole };

void busyFrames(benchmark::State& state, Busy busy) {
    Engine engine;
    Moving moving = buildBusyScene(engine);
    SoftwareCanvas canvas(engine.screen(), CUBEFILL_SOURCE_CONTENT);
    // Textures and the score's texts load once, as in the first frames of a scene.
    for (long f = 0; f < 10; ++f) {
        step(engine, moving, f);
        canvas.draw(engine);
    }
    long frame = 0;
    double drawnShare = 0;
    for (auto _ : state) {
        if (busy == Busy::Running) step(engine, moving, frame++);
        if (busy == Busy::Whole) {
            canvas.draw(engine);
        } else {
            const DirtyRegion& changed = canvas.update(engine);
            long px = 0;
            for (const SDL_Rect& r : changed.rects()) px += long(r.w) * r.h;
            drawnShare += changed.full() ? 1 : double(px) / double(engine.screen().width * engine.screen().height);
        }
        canvas.present();
    }
    state.counters["elements"] = double(engine.allObjects().size());
    state.counters["rasterisations"] = double(canvas.renderer().textCache().rasterisations());
    // The share of the screen's pixels drawn again, on average.
    if (busy != Busy::Whole)
        state.counters["drawn"] = drawnShare / double(std::max<benchmark::IterationCount>(1, state.iterations()));
}

void BM_BusyFrame(benchmark::State& state) { busyFrames(state, Busy::Running); }
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameStill(benchmark::State& state) { busyFrames(state, Busy::Still); }
BENCHMARK(BM_BusyFrameStill)->Unit(benchmark::kMicrosecond);

void BM_BusyFrameFull(benchmark::State& state) { busyFrames(state, Busy::Whole); }
BENCHMARK(BM_BusyFrameFull)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return runWithRatios(argc, argv,
                         {{"BM_BusyFrame", "BM_BareFrame"},
                          {"BM_BusyFrameStill", "BM_BareFrame"},
                          {"BM_BusyFrameFull", "BM_BareFrame"}});
}
