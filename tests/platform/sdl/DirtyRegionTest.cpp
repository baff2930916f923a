// Which parts of the canvas a change draws again: from one frame to the
// next, only around what changed, and always to the pixels of a whole frame.
#include <functional>
#include <vector>

#include "../../support/SurfaceDiff.h"
#include "CanvasFixture.h"
#include "platform/ui/Graphic.h"

using namespace cf;
using namespace cf::test;

namespace {

// Draws the same engine on two canvases, one that updates only its dirty region and one that draws
// everything, and compares their surfaces. The first test builds a fixed scene, lets one update
// establish the baseline, applies a single change and then checks the reported region against
// points that must lie inside or outside it. The second keeps several turned and scaled items
// moving for 300 frames, so leftovers from earlier updates would show. Both also check that no
// rectangle of the region cuts through an item that copies a texture.
struct Point {
    float x, y;  // canvas units
};

// One change and the region it should give. Nothing means an empty region, Whole a full one, and
// InPart one that is neither.
struct ChangeCase {
    const char* what;
    bool backdrop;  // an opaque fill over the whole screen first
    std::function<void(CanvasScene&)> change;
    enum { Nothing, InPart, Whole } expect;
    std::vector<Point> covered;  // inside the region drawn again
    std::vector<Point> left;     // outside it
};

// The objects the changes reach for; the engine of the current CanvasScene owns them, so the
// pointers last only as long as that scene.
struct Scene {
    GameObject *a, *b, *label, *scaled, *under;
};

// Two overlapping boxes, a label, a sprite, a turned sprite and a label
// drawn scaled (a pulsing title) over a small box.
Scene build(CanvasScene& c, bool backdrop) {
    if (backdrop) {
        GameObject* back = c.box("Backdrop", 0, 0, 0, 0);
        // With zero size and anchors at opposite corners, the rectangle stretches over the whole
        // parent.
        back->transform.anchorMax = {1, 1};
        c.graphic<Image>(back, Color(.1f, .12f, .2f));
    }
    Scene s;
    s.a = c.box("A", 30, 30, 60, 60);
    c.graphic<Image>(s.a, Color(1, 0, 0));
    s.b = c.box("B", 60, 50, 60, 60);
    c.graphic<Image>(s.b, Color(0, 0, 1, .7f));
    s.label = c.box("Label", 20, 400, 200, 40);
    c.graphic<Label>(s.label, Color(1, 1, 1))->text = "Points 12";
    c.graphic<Image>(c.box("Cell", 200, 200, 40, 40), Color(1, 1, 1))->sprite.path = "images/cell.png";
    GameObject* turned = c.box("Swipe", 200, 300, 64, 8, nullptr, {0, .5f});
    turned->transform.rotation = 30;
    c.graphic<Image>(turned, Color(.3f, 1, .4f))->sprite.path = "images/swipe.png";
    // Covers 100 to 130 across and 500 to 530 up. The title, 250 x 60 scaled by 1.37 from its
    // corner at (20, 480), reaches about (362, 562), so it spans this box entirely.
    s.under = c.box("Under", 100, 500, 30, 30);
    c.graphic<Image>(s.under, Color(0, 1, 0));
    s.scaled = c.box("Title", 20, 480, 250, 60);
    s.scaled->transform.scale = {1.37f, 1.37f};
    auto* title = c.graphic<Label>(s.scaled, Color(1, .9f, .2f));
    title->text = "CUBEFILL";
    title->fontSize = 40;
    return s;
}

bool inside(const DirtyRegion& r, const CanvasScene& c, Point p) {
    // Canvas units count up from the bottom, pixel rows down from the top: at a height of 960, y =
    // 0 lands on row 959. This matches CanvasScene::at.
    const SDL_Point px{int(p.x * c.ppu()), c.engine.screen().height - 1 - int(p.y * c.ppu())};
    if (r.full()) return true;
    for (const SDL_Rect& q : r.rects())
        if (SDL_PointInRect(&px, &q)) return true;
    return false;
}

// Every item that must be drawn whole lies wholly in each rectangle it meets.
bool cutsNothingWhole(const DirtyRegion& r, const DisplayList& list) {
    for (const auto& item : list.items()) {
        // Other items may be cut by a rectangle's edge; just the texture copies have to stay
        // whole.
        if (!item.copiesTexture) continue;
        SDL_Rect onScreen, cut;
        const SDL_Rect screen = r.screen();
        // Compares the visible part only, since an item reaching past the screen could never lie
        // wholly in a rectangle there. An item entirely off screen is skipped.
        if (!SDL_IntersectRect(&item.bounds, &screen, &onScreen)) continue;
        // Meeting is fine only if the overlap equals the visible part: an item spanning columns 10
        // to 50 fails against a rectangle that ends at 30.
        for (const SDL_Rect& q : r.rects())
            if (SDL_IntersectRect(&q, &onScreen, &cut) && !SDL_RectEquals(&cut, &onScreen)) return false;
    }
    return true;
}

}  // namespace

TEST(DirtyRegion, AChangeIsDrawnAgainAroundItOnlyAndAsAWholeFrameWould) {
    // Declared ahead of the table because the lambdas capture it by reference; each round refills
    // it before its change runs.
    Scene s{};
    // A moved box must redraw both places: A leaves (35, 35) and, now spanning 150 to 210 upwards,
    // arrives over (35, 200). For the swapped order, (80, 70) lies in the overlap of A and B,
    // where the order shows.
    const std::vector<ChangeCase> cases = {
        {"nothing changed", false, [](CanvasScene&) {}, ChangeCase::Nothing, {}, {{60, 60}}},
        {"a box moved",
         false,
         [&](CanvasScene&) {
             s.a->transform.anchoredPosition = {30, 150};
         },
         ChangeCase::InPart,
         {{35, 35}, {35, 200}},
         {{110, 420}}},
        {"a box went",
         false,
         [&](CanvasScene&) { s.b->setActive(false); },
         ChangeCase::InPart,
         {{110, 100}},
         {{35, 35}}},
        {"two boxes swapped their order",
         false,
         [&](CanvasScene&) { s.b->setSiblingIndex(0); },
         ChangeCase::InPart,
         {{80, 70}},
         {{110, 420}}},
        {"a box faded",
         false,
         [&](CanvasScene&) { s.a->transform.alpha = .5f; },
         ChangeCase::InPart,
         {{35, 35}},
         {{110, 420}}},
        {"a text changed",
         true,
         [&](CanvasScene&) { s.label->getComponent<Label>()->text = "Points 13"; },
         ChangeCase::InPart,
         {{120, 420}},
         {{35, 35}}},
        {"a box under a scaled text changed",
         true,
         [&](CanvasScene&) { s.under->getComponent<Image>()->color = Color(1, 0, 1); },
         ChangeCase::InPart,
         {{115, 515}},
         {{35, 35}}},
        {"the backdrop's colour changed",
         true,
         [](CanvasScene& c) { c.engine.passes().drawn().front()->getComponent<Image>()->color = Color(.2f, .1f, .1f); },
         ChangeCase::Whole,
         {},
         {}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasScene changes;
        SoftwareCanvas whole(changes.engine.screen(), CUBEFILL_SOURCE_CONTENT);
        ASSERT_TRUE(changes.canvas.ok() && whole.ok());
        s = build(changes, c.backdrop);
        // The first update has no earlier frame to compare with, so it must be full; it also sets
        // the state the change is measured against.
        EXPECT_TRUE(changes.canvas.update(changes.engine).full()) << "the first frame";
        c.change(changes);
        const DirtyRegion& r = changes.canvas.update(changes.engine);
        whole.draw(changes.engine);
        // The region alone proves little: pixels missed by it would still hold the old picture and
        // differ here.
        EXPECT_FALSE(firstDifference(changes.canvas.surface(), whole.surface()));
        EXPECT_EQ(r.empty(), c.expect == ChangeCase::Nothing);
        EXPECT_EQ(r.full(), c.expect == ChangeCase::Whole);
        for (Point p : c.covered) EXPECT_TRUE(inside(r, changes, p)) << p.x << ", " << p.y;
        for (Point p : c.left) EXPECT_FALSE(inside(r, changes, p)) << p.x << ", " << p.y;
        EXPECT_TRUE(cutsNothingWhole(r, changes.renderer().shown()));
    }
}

// Copies SDL scales or turns may sample differently when a clip cuts them,
// and turned ones reach past their rectangle by SDL's rounding: every frame
// of things turning, growing and passing over each other at fractions of a
// pixel comes out as drawn whole.
TEST(DirtyRegion, TurnedAndScaledDrawingsComeOutAsDrawnWhole) {
    CanvasScene c;
    SoftwareCanvas whole(c.engine.screen(), CUBEFILL_SOURCE_CONTENT);
    ASSERT_TRUE(c.canvas.ok() && whole.ok());
    GameObject* title = c.box("Title", 20.3f, 480.7f, 250, 60);
    auto* text = c.graphic<Label>(title, Color(1, .9f, .2f));
    text->text = "CUBEFILL";
    text->fontSize = 40;
    title->transform.scale = {1.37f, 1.27f};
    GameObject* wanderer = c.box("Wanderer", 0, 470, 13, 11);  // crosses the scaled title
    c.graphic<Image>(wanderer, Color(0, 1, 0));
    // The pivot is off centre, so turning also swings the rectangle's middle around.
    GameObject* fill = c.box("Fill", 100.3f, 200.6f, 53.7f, 21.2f, nullptr, {.3f, .6f});
    c.graphic<Image>(fill, Color(0, 1, 0, .8f));
    GameObject* label = c.box("Label", 150.3f, 300.7f, 150, 40, nullptr, {.5f, .5f});
    c.graphic<Label>(label, Color(1, 1, 1))->text = "Turning";
    GameObject* swipe = c.box("Swipe", 60.3f, 400.7f, 64, 8, nullptr, {0, .5f});
    c.graphic<Image>(swipe, Color(1, 1, 1))->sprite.path = "images/swipe.png";
    GameObject* bar = c.box("Bar", 200.3f, 100.7f, 100, 10, nullptr, {.5f, .5f});
    auto* progress = c.graphic<ProgressBar>(bar, Color(1, 1, 1, .5f));
    int differing = 0;
    for (int i = 0; i < 300; ++i) {
        const float f = float(i);
        // The steps repeat after 30 and 7 frames, so a pairing returns only after 210. The box
        // stays within 0 to about 328 across and 470 to 549 up, mostly over the title.
        wanderer->transform.anchoredPosition = {float(i % 30) * 11.3f, 470 + float(i % 7) * 13.1f};
        fill->transform.rotation = f * 7.3f;
        fill->transform.anchoredPosition = {100.3f + float(i % 37) * .7f, 200.6f + float(i % 23) * .45f};
        label->transform.rotation = f * 3.1f;
        label->transform.scale = {1 + .01f * float(i % 50), 1 + .013f * float(i % 40)};
        swipe->transform.rotation = f * 11.1f;
        swipe->transform.scale = {1 + .02f * float(i % 20), 1};
        bar->transform.rotation = f * 5.3f;
        progress->value = float(i % 10) / 10;
        // The partly drawn canvas is kept through all the passes, so a pixel missed in one frame
        // can still be wrong in later ones.
        const DirtyRegion& r = c.canvas.update(c.engine);
        whole.draw(c.engine);
        // Counted rather than asserted, so a failure reports how many of the 300 frames differ.
        if (firstDifference(c.canvas.surface(), whole.surface())) ++differing;
        EXPECT_TRUE(cutsNothingWhole(r, c.renderer().shown())) << "frame " << i;
    }
    EXPECT_EQ(differing, 0);
}
