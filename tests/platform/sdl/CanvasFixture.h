#pragma once
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SoftwareCanvas.h"

namespace cf::test {

// A code-built scene drawn with the software renderer at 540x960, probed in
// canvas units (origin bottom left, as the layout places things).
class CanvasScene {
public:
    Engine engine;
    SoftwareCanvas canvas{engine.screen(), CUBEFILL_SOURCE_CONTENT};

    float ppu() const { return engine.screen().pixelsPerUnit(); }
    Renderer& renderer() { return canvas.renderer(); }

    // An object whose rectangle has its bottom left corner at (x, y) units,
    // `w` x `h` units large; with `pivot` given, that point of it sits there.
    GameObject* box(const char* name, float x, float y, float w, float h, GameObject* parent = nullptr,
                    Vec2 pivot = {0, 0}) {
        GameObject* o = engine.createObject(name, parent);
        o->transform.anchorMin = o->transform.anchorMax = {0, 0};
        o->transform.pivot = pivot;
        o->transform.anchoredPosition = {x, y};
        o->transform.sizeDelta = {w, h};
        return o;
    }
    template <class G>
    G* graphic(GameObject* o, Color color) {
        auto* g = o->addComponent<G>();
        g->color = color;
        return g;
    }

    void draw() {
        ASSERT_TRUE(canvas.ok()) << canvas.error();
        canvas.draw(engine);
    }
    // The pixel at a point given in canvas units.
    Color32 at(float ux, float uy) const {
        int x = int(ux * ppu());
        int y = engine.screen().height - 1 - int(uy * ppu());
        return canvas.pixel(x, y);
    }
};

class CanvasFixture : public ::testing::Test, public CanvasScene {};

inline bool near(Color32 a, Color32 b, int tolerance = 3) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

inline std::string show(Color32 c) { return formatColor(c); }

}  // namespace cf::test
