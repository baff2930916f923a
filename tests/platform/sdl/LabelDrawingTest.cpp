// Labels: where the text lands in its rectangle, and that it is rasterised
// once, not every frame.
#include "CanvasFixture.h"
#include "platform/ui/Graphic.h"

using namespace cf;
using namespace cf::test;

namespace {

// Where bright ink lies on the frame, in screen pixels from the top left.
struct Ink {
    // The edges start inside out, so the first bright pixel sets all four at once. With no ink
    // left stays at 1 << 30 and right at -1, so a caller has to look at the count before trusting
    // the edges.
    int left = 1 << 30, right = -1, top = 1 << 30, bottom = -1;
    int count = 0;
};

Ink inkOf(const CanvasScene& scene) {
    Ink k;
    const Screen& s = scene.engine.screen();
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
            Color32 c = scene.canvas.pixel(x, y);
            // A pixel counts when its channels add up to 384 or more. The dark background and the
            // faint rims of glyphs fall below that, and so does pure red with its 255: this
            // measures white text, not coloured text.
            if (c.r + c.g + c.b < 3 * 128) continue;
            ++k.count;
            k.left = std::min(k.left, x);
            k.right = std::max(k.right, x);
            k.top = std::min(k.top, y);
            k.bottom = std::max(k.bottom, y);
        }
    return k;
}

// The font size of 20 set here is what the wrapping test's line heights are reckoned from. The
// returned label can be changed between draws to see what a change costs.
Label* whiteLabel(CanvasScene& scene, const char* text, float x, float y, float w, float h,
                  const char* align = "center") {
    auto* l = scene.graphic<Label>(scene.box("Text", x, y, w, h), Color(1, 1, 1, 1));
    l->text = text;
    l->fontSize = 20;
    l->alignment = align;
    return l;
}

class Labels : public CanvasFixture {
protected:
    int px(float units) const { return int(units * ppu()); }
    // Units count up from the bottom and pixel rows down from the top, hence the flip. On a screen
    // 960 high, row(0) is 959, the last row.
    int row(float units) const { return engine.screen().height - 1 - px(units); }
};

}  // namespace

TEST_F(Labels, TextIsAlignedInItsRectangleAndCentredVertically) {
    enum Edge { Left, Middle, Right };
    struct Case {
        const char* align;
        Edge edge;
        float atUnits;  // where that edge of the ink must be
    };
    // The box runs from 20 to 300 units (the screen is 325 wide), 300 to 360 up.
    const Case cases[] = {{"left", Left, 20}, {"center", Middle, 160}, {"right", Right, 300}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.align);
        // A scene of its own for each case keeps the ink of the previous label out of the
        // measurement. px() and row() still use the fixture's screen, so both must have the same
        // size.
        CanvasScene scene;
        whiteLabel(scene, "Score", 20, 300, 280, 60, c.align);
        scene.draw();
        Ink k = inkOf(scene);
        // Stops here when nothing was drawn, as the edges compared below would then be only their
        // starting values.
        ASSERT_GT(k.count, 50);
        int seen = c.edge == Left ? k.left : c.edge == Right ? k.right : (k.left + k.right) / 2;
        // The middle is 20 + 280 / 2 = 160 units across and, below, 300 + 60 / 2 = 330 up. Six
        // pixels of slack allow for glyphs that do not reach the very edge of their box.
        EXPECT_NEAR(seen, px(c.atUnits), 6);
        EXPECT_NEAR((k.top + k.bottom) / 2, row(330), 6);
    }
}

TEST_F(Labels, WrappingBreaksLongTextToTheRectangleWidth) {
    Label* l = whiteLabel(*this, "a line of text far too long for its narrow box", 100, 300, 120, 200, "left");
    draw();
    Ink wrapped = inkOf(*this);
    // The box ends at 100 + 120 = 220 units. Wrapping is not switched on here, so this also holds
    // the label to wrapping by default.
    EXPECT_LE(wrapped.right, px(220) + 2);
    EXPECT_GT(wrapped.bottom - wrapped.top, px(3 * 20));  // several lines

    l->wrap = false;
    draw();
    Ink single = inkOf(*this);
    EXPECT_GT(single.right, px(220) + 20);              // runs past the box
    EXPECT_LT(single.bottom - single.top, px(2 * 20));  // one line
}

TEST_F(Labels, AScaledLabelStretchesItsTextWithoutRasterisingAgain) {
    GameObject* o = box("Title", 100, 300, 300, 60, nullptr, {0.5f, 0.5f});
    auto* l = graphic<Label>(o, Color(1, 1, 1, 1));
    l->text = "Perfect";
    l->fontSize = 20;
    draw();
    Ink normal = inkOf(*this);
    o->transform.scale = {2, 2};
    draw();
    Ink doubled = inkOf(*this);
    EXPECT_NEAR(doubled.right - doubled.left, 2 * (normal.right - normal.left), 6);
    // The text grows by stretching the pixels it already has. If the scale decided which cached
    // raster is used, the second draw would make this 2.
    EXPECT_EQ(canvas.renderer().textCache().rasterisations(), 1);
}

TEST_F(Labels, AnUnchangedLabelIsRasterisedOnceAndFadingItCostsNothing) {
    Label* l = whiteLabel(*this, "Level 3", 100, 300, 200, 40);
    TextCache& cache = canvas.renderer().textCache();
    draw();
    draw();
    EXPECT_EQ(cache.rasterisations(), 1);
    // Alpha is applied as it is drawn: a fading label is not rasterised anew.
    l->color.a = 0.5f;
    draw();
    // The second way to fade, through the object and not the label's own colour; neither may lead
    // to new pixels.
    l->gameObject().transform.alpha = 0.3f;
    draw();
    EXPECT_EQ(cache.rasterisations(), 1);
    // New text, or a new size, is new pixels.
    l->text = "Level 4";
    draw();
    EXPECT_EQ(cache.rasterisations(), 2);
    l->fontSize = 30;
    draw();
    EXPECT_EQ(cache.rasterisations(), 3);
}

TEST_F(Labels, TheTextShowsItsColour) {
    Label* l = whiteLabel(*this, "XXXX", 100, 300, 200, 40);
    l->color = Color(1, 0, 0, 1);
    l->fontSize = 40;
    draw();
    int red = 0, other = 0;
    // row() falls as units rise, so the box's top at 340 gives the first row and its bottom at 300
    // the last.
    for (int y = row(340); y <= row(300); ++y)
        for (int x = px(100); x < px(300); ++x) {
            Color32 c = canvas.pixel(x, y);
            // Pixels where a glyph's rim blends with the background count as neither: half red
            // over (20, 24, 33) is about (137, 12, 16). White or grey ink would count as other.
            if (c.r > 200 && c.g < 40 && c.b < 40) ++red;
            else if (c.g > 100 || c.b > 100) ++other;
        }
    EXPECT_GT(red, 100);
    EXPECT_EQ(other, 0);
}

TEST_F(Labels, TextsNoLongerDrawnAreDroppedFromTheCache) {
    Label* gone = whiteLabel(*this, "Game over", 100, 300, 200, 40);
    whiteLabel(*this, "Score", 100, 200, 200, 40);
    TextCache& cache = canvas.renderer().textCache();
    draw();
    EXPECT_EQ(cache.size(), 2u);
    gone->gameObject().setActive(false);
    // This draws kKeepFrames + 1 times, one frame past the time a text is kept unused. The other
    // label is drawn in each of those frames and so stays.
    for (long i = 0; i <= TextCache::kKeepFrames; ++i) draw();
    EXPECT_EQ(cache.size(), 1u);
    // Shown again, it is rasterised again.
    gone->gameObject().setActive(true);
    long before = cache.rasterisations();
    draw();
    EXPECT_EQ(cache.rasterisations(), before + 1);
}
