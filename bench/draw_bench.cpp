// Drawing a busy frame with the software renderer, against a bare frame of
// the same size (clear and present) in the same run. Target: the busy frame
// costs at most 2x the bare one.
#include <benchmark/benchmark.h>

#include <string>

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

// A game screen's worth: the backdrop, ten falling cubes of nine cells, the pad with its
// marks, colour buttons, swipe segments, icons, panels and 20 labels.
void buildBusyScene(Engine& e) {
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
            image(e, cell % 4 == 0 ? "images/cell_empty.png" : "images/cell.png", palette[(cube + cell) % 5],
                  20 + (cube % 3) * 100 + (cell % 3) * 27, 300 + (cube / 3) * 70 + (cell / 3) * 27, 26, 26);
    for (int cell = 0; cell < 9; ++cell, elements += 2) {
        float x = 75 + (cell % 3) * 60, y = 60 + (cell / 3) * 60;
        image(e, "images/pad_cell.png", Color(1, 1, 1), x, y, 56, 56);
        image(e, "images/pad_mark.png", palette[cell % 5], x + 8, y + 8, 40, 40);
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
    const char* icons[] = {"images/icon_pause.png", "images/icon_music.png", "images/icon_home.png",
                           "images/star.png", "images/icon_heart.png"};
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
    }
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

void BM_BusyFrame(benchmark::State& state) {
    Engine engine;
    buildBusyScene(engine);
    SoftwareCanvas canvas(engine.screen(), CUBEFILL_SOURCE_CONTENT);
    canvas.draw(engine);  // textures and texts load once, as in the first frame of a scene
    for (auto _ : state) {
        canvas.draw(engine);
        canvas.present();
    }
    state.counters["elements"] = double(engine.allObjects().size());
    state.counters["rasterisations"] = double(canvas.renderer().textCache().rasterisations());
}
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) { return runWithRatios(argc, argv, {{"BM_BusyFrame", "BM_BareFrame"}}); }
