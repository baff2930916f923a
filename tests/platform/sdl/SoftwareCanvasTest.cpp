// What the renderer puts on screen for each kind of graphic, checked pixel by
// pixel on a small scene built in code.
#include <SDL_image.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "CanvasFixture.h"
#include "platform/ui/Graphic.h"
#include "platform/video/LivePictures.h"

using namespace cf;
using namespace cf::test;

namespace {

const Color32 kRed{255, 0, 0, 255};
const Color32 kGreen{0, 255, 0, 255};
const Color32 kBlue{0, 0, 255, 255};

// A point to look at, counted from the bottom left like the boxes, so that a probe can be worked
// out straight from a box's numbers.
struct Probe {
    float x, y;  // canvas units
    Color32 expect;
};

// One row of the table below: build fills an empty scene, which is then drawn once, and each probe
// is compared with the result.
struct SceneCase {
    const char* what;
    std::function<void(CanvasScene&)> build;
    std::vector<Probe> probes;
};

}  // namespace

class CanvasScenes : public CanvasFixture {};

TEST_F(CanvasScenes, EachGraphicLandsWhereItsRectangleIs) {
    // Each case builds on a fresh canvas and names points that must show a
    // colour, or the background around it.
    const Color32 bg = kBackground;
    // Probes keep a unit or two away from an edge, as a unit is not a whole number of pixels. The
    // first box covers 100 to 160 across and 200 to 230 up: it is probed just inside two corners
    // and just outside all four sides.
    const std::vector<SceneCase> cases = {
        {"a plain image is a filled rectangle",
         [](CanvasScene& c) { c.graphic<Image>(c.box("Box", 100, 200, 60, 30), kRed); },
         {{130, 215, kRed},
          {101, 201, kRed},
          {159, 229, kRed},
          {98, 215, bg},
          {162, 215, bg},
          {130, 198, bg},
          {130, 232, bg}}},
        {"a child is placed in its parent's rectangle",
         [](CanvasScene& c) {
             // The child's 50 is counted from the panel's corner at 100, so it covers 150 to 170
             // both ways. The panel has no graphic of its own, which is why (140, 160) shows the
             // background.
             GameObject* parent = c.box("Panel", 100, 100, 200, 200);
             c.graphic<Image>(c.box("Inner", 50, 50, 20, 20, parent), kBlue);
         },
         {{160, 160, kBlue}, {140, 160, bg}, {160, 140, bg}}},
        {"a later sibling draws over an earlier one",
         [](CanvasScene& c) {
             // The boxes overlap from 150 to 200. The probe at 175 lies in that strip and decides
             // which of the two is on top.
             c.graphic<Image>(c.box("Under", 100, 100, 100, 100), kRed);
             c.graphic<Image>(c.box("Over", 150, 100, 100, 100), kBlue);
         },
         {{125, 150, kRed}, {175, 150, kBlue}, {225, 150, kBlue}}},
        {"an inactive object and its children are not drawn",
         [](CanvasScene& c) {
             // The child covers 110 to 130 and is itself still active, so the probe at 120 shows
             // that the parent's state is enough to hide it.
             GameObject* hidden = c.box("Hidden", 100, 100, 100, 100);
             c.graphic<Image>(hidden, kRed);
             c.graphic<Image>(c.box("Child", 10, 10, 20, 20, hidden), kGreen);
             hidden->setActive(false);
         },
         {{150, 150, bg}, {120, 120, bg}}},
        {"alpha from the parent blends with what is below",
         [](CanvasScene& c) {
             // The alphas multiply: 0.5 from the parent and 0.5 from the child's colour leave
             // 0.25. Red then goes from 20 to 20 + 235 / 4 = 78. The parent has nothing to draw
             // itself.
             GameObject* parent = c.box("Fading", 100, 100, 100, 100);
             parent->transform.alpha = 0.5f;
             c.graphic<Image>(c.box("Child", 0, 0, 100, 100, parent), Color(1, 1, 1, 0.5f));
         },
         // a quarter of white over the background
         {{150, 150,
           Color32{uint8_t(20 + (255 - 20) / 4), uint8_t(24 + (255 - 24) / 4), uint8_t(33 + (255 - 33) / 4), 255}}}},
        {"a part fill keeps the left part",
         [](CanvasScene& c) { c.graphic<Image>(c.box("Bar", 100, 100, 100, 20), kGreen)->fillAmount = 0.3f; },
         {{110, 110, kGreen}, {125, 110, kGreen}, {135, 110, bg}, {190, 110, bg}}},
        {"a progress bar shows its value as a fill over its background",
         [](CanvasScene& c) {
             // A quarter of 200 units is 50, so the fill ends at 150, between the probes at 145
             // and 155. Past the fill the bar shows its own colour up to 300.
             auto* bar = c.graphic<ProgressBar>(c.box("Level", 100, 100, 200, 20), kBlue);
             bar->value = 0.25f;
             bar->fillColor = kRed;
         },
         {{110, 110, kRed}, {145, 110, kRed}, {155, 110, kBlue}, {290, 110, kBlue}, {310, 110, bg}}},
        {"a bar turned a quarter about the middle of its left edge points up",
         [](CanvasScene& c) {
             // The last argument puts the pivot in the middle of the left edge. A positive turn
             // runs against the clock, so the bar's 100 units go up from the pivot, leaving
             // nothing below it or to its right.
             GameObject* o = c.box("Swipe", 150, 150, 100, 10, nullptr, {0, 0.5f});
             o->transform.rotation = 90;
             c.graphic<Image>(o, kGreen);
         },
         {{150, 160, kGreen}, {150, 240, kGreen}, {150, 140, bg}, {170, 150, bg}, {240, 150, bg}}},
        {"a bar turned an eighth lies on the diagonal",
         [](CanvasScene& c) {
             // A point 50 units along the bar lies about 35 across and 35 up, which is (185, 185).
             // The one at (215, 215) is about 92 units out, still short of the bar's end at 100.
             GameObject* o = c.box("Swipe", 150, 150, 100, 10, nullptr, {0, 0.5f});
             o->transform.rotation = 45;
             c.graphic<Image>(o, kGreen);
         },
         {{185, 185, kGreen}, {215, 215, kGreen}, {215, 150, bg}, {150, 215, bg}}},
        {"a mirrored bar extends the other way",
         [](CanvasScene& c) {
             // A scale of -1 flips the bar about its pivot at 200, so it covers 100 to 200 instead
             // of 200 to 300.
             GameObject* o = c.box("Swipe", 200, 150, 100, 10, nullptr, {0, 0.5f});
             o->transform.scale = {-1, 1};
             c.graphic<Image>(o, kRed);
         },
         {{150, 150, kRed}, {250, 150, bg}}},
        {"a turned sprite lies along its turn",
         [](CanvasScene& c) {
             // The turn and the mirroring are tried again with a picture, as a sprite has to
             // follow its rectangle just as a plain fill does.
             GameObject* o = c.box("Swipe", 150, 150, 100, 10, nullptr, {0, 0.5f});
             o->transform.rotation = 90;
             c.graphic<Image>(o, kGreen)->sprite.path = "images/swipe.png";
         },
         {{150, 200, kGreen}, {150, 140, bg}, {200, 150, bg}}},
        {"a mirrored sprite extends the other way",
         [](CanvasScene& c) {
             GameObject* o = c.box("Swipe", 200, 150, 100, 10, nullptr, {0, 0.5f});
             o->transform.scale = {-1, 1};
             c.graphic<Image>(o, kGreen)->sprite.path = "images/swipe.png";
         },
         {{150, 150, kGreen}, {250, 150, bg}}},
        {"a missing sprite shows as the plain rectangle",
         [](CanvasScene& c) {
             // No file has this name. The image falls back to its colour instead of vanishing or
             // stopping the frame.
             c.graphic<Image>(c.box("Cell", 100, 100, 26, 26), kBlue)->sprite.path = "images/no_such.png";
         },
         {{113, 113, kBlue}}},
        {"a raw image shows its live texture",
         [](CanvasScene& c) {
             auto* raw = c.graphic<RawImage>(c.box("Video", 100, 100, 100, 50), Color(1, 1, 1, 1));
             raw->liveTexture = "video";
             // Two by two pixels of four bytes each, in the order red, green, blue, alpha: all of
             // them opaque blue. The image's own colour is white, so the tint leaves them as they
             // are.
             const uint8_t pixels[4 * 4] = {0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255, 0, 0, 255, 255};
             c.canvas.renderer().setLiveTexture("video", pixels, 2, 2);
         },
         {{150, 125, kBlue}}},
        {"a raw image waiting for its live texture shows nothing",
         [](CanvasScene& c) { c.graphic<RawImage>(c.box("Video", 100, 100, 100, 50), kRed)->liveTexture = "video"; },
         {{150, 125, bg}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new scene for each case, so no probe can hit what an earlier case drew. The drawing
        // has to come before the probes, which read the finished canvas.
        CanvasScene fresh;
        c.build(fresh);
        fresh.draw();
        for (const auto& p : c.probes) {
            Color32 seen = fresh.at(p.x, p.y);
            EXPECT_TRUE(near(seen, p.expect))
                << "at (" << p.x << ", " << p.y << ") units: expected " << show(p.expect) << ", found " << show(seen);
        }
    }
}

TEST_F(CanvasScenes, ATintedSpriteShowsTheTintInsideItsRoundedCorners) {
    graphic<Image>(box("Cell", 100, 100, 26, 26), Color(0, 1, 0, 1))->sprite.path = "images/cell.png";
    draw();
    Color32 middle = at(113, 113);
    // Bounds instead of an exact green leave room for the sprite's own shading.
    EXPECT_GT(middle.g, 150) << show(middle);
    EXPECT_LT(middle.r, 60) << show(middle);
    EXPECT_LT(middle.b, 60) << show(middle);
    // The box covers 100 to 126, so this point is 0.2 units in from its top left corner, where the
    // rounding leaves the picture see-through. The wider tolerance of 12 allows for a trace of the
    // soft edge.
    EXPECT_TRUE(near(at(100.2f, 125.8f), kBackground, 12)) << show(at(100.2f, 125.8f));
}

TEST_F(CanvasScenes, AKeptAspectSpriteIsCentredInATallRectangle) {
    // Kept to its aspect, the picture fills the box's width and is centred
    // in its height.
    auto* img = graphic<Image>(box("Logo", 100, 100, 100, 300), Color(1, 1, 1, 1));
    img->sprite.path = "images/panel.png";  // 280x360: taller than wide
    img->preserveAspect = true;
    draw();
    // 100 units wide -> about 128.6 high, centred in 300: 185.7 .. 314.3.
    EXPECT_TRUE(near(at(150, 120), kBackground)) << show(at(150, 120));
    EXPECT_TRUE(near(at(150, 380), kBackground)) << show(at(150, 380));
    // Only the presence of the picture is checked in the middle, not its colour.
    EXPECT_FALSE(near(at(150, 250), kBackground)) << show(at(150, 250));
}

TEST_F(CanvasScenes, TheFrameIsWrittenAsAPngWithTheSamePixels) {
    graphic<Image>(box("Box", 100, 200, 60, 30), kRed);
    draw();
    auto path =
        std::filesystem::temp_directory_path() / ("cubefill_canvas_test_" + std::to_string(::getpid()) + ".png");
    std::string error;
    ASSERT_TRUE(canvas.savePng(path.string(), error)) << error;
    SDL_Surface* back = IMG_Load(path.string().c_str());
    ASSERT_NE(back, nullptr) << IMG_GetError();
    EXPECT_EQ(back->w, 540);
    EXPECT_EQ(back->h, 960);
    // In this format the bytes lie in memory as red, green, blue, alpha whatever the machine's
    // byte order, so the lambda below can take them one by one.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(back, SDL_PIXELFORMAT_RGBA32, 0);
    auto pixel = [&](float ux, float uy) {
        // The file's rows run from the top, so the height is taken from the last row, 959.
        int x = int(ux * ppu()), y = 959 - int(uy * ppu());
        const uint8_t* p = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Color32{p[0], p[1], p[2], p[3]};
    };
    EXPECT_TRUE(near(pixel(130, 215), kRed));
    EXPECT_TRUE(near(pixel(300, 300), kBackground));
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(back);
    std::filesystem::remove(path);

    error.clear();
    EXPECT_FALSE(canvas.savePng("/no/such/folder/shot.png", error));
    EXPECT_FALSE(error.empty());
    // A disk that fills up says so only when the last bytes go out.
    error.clear();
    // On Linux every write to this device fails for want of space. The small writes of a picture
    // can sit in a buffer until the file is flushed or closed, so an error at that point has to be
    // noticed too.
    EXPECT_FALSE(canvas.savePng("/dev/full", error));
    // Finding the text at position 0 means that the message starts with it; what follows is left
    // open.
    EXPECT_EQ(error.rfind("cannot write /dev/full", 0), 0u) << error;
}

TEST_F(CanvasScenes, ASpriteWhoseSizeAnimatesDoesNotPileUpCopies) {
    GameObject* o = box("Pulse", 100, 100, 26, 26);
    graphic<Image>(o, kGreen)->sprite.path = "images/cell.png";
    // The side grows from 26 to 225.5 units, so nearly every frame asks for a new size. If old
    // copies were kept, there would be hundreds by the end; the limit allows one for each frame of
    // the keeping time and one more.
    for (int i = 0; i < 400; ++i) {
        o->transform.sizeDelta = {26.f + float(i) * 0.5f, 26.f + float(i) * 0.5f};
        draw();
    }
    EXPECT_LE(canvas.renderer().bakedSprites().size(), size_t(BakedSprites::kKeepFrames + 1));
}

TEST_F(CanvasScenes, ASpriteFadingInAndOutBlendsByItsAlphaEveryFrame) {
    // Switching between full and partial alpha changes how the canvas copies
    // a sprite; every frame must still show the right blend.
    GameObject* o = box("Fading", 100, 100, 26, 26);
    graphic<Image>(o, kRed)->sprite.path = "images/cell.png";
    draw();
    // The opaque pixel is measured, not assumed to be kRed, because the sprite's own shade is part
    // of it. It is the reference for every blend below.
    const Color32 full = at(113, 113);
    // The order goes from part to full alpha and back, through 0, and ends at full, so a blend
    // mode left over from the frame before would show.
    for (float alpha : {0.5f, 1.f, 0.25f, 0.f, 1.f}) {
        o->transform.alpha = alpha;
        draw();
        // The usual blend: at alpha 0.25 a channel of 200 over 20 gives 50 + 15 = 65. At 0 the
        // background alone is left.
        auto mix = [&](Uint8 top, Uint8 below) { return Uint8(std::lround(top * alpha + below * (1 - alpha))); };
        Color32 expect{mix(full.r, kBackground.r), mix(full.g, kBackground.g), mix(full.b, kBackground.b), 255};
        EXPECT_TRUE(near(at(113, 113), expect))
            << "alpha " << alpha << ": " << show(at(113, 113)) << " not " << show(expect);
    }
}

// The clear beneath a backdrop that covers the screen is left out: the
// picture must still be the one a cleared frame gives, whatever the frame
// before left on the canvas.
TEST_F(CanvasScenes, AFrameOverAnOpaqueBackdropShowsNothingOfTheFrameBefore) {
    // The box has no size of its own; the anchor set on the next line stretches it over the
    // screen. The marker is made after it and so lies on top.
    GameObject* backdrop = box("Backdrop", 0, 0, 0, 0);
    backdrop->transform.anchorMax = {1, 1};
    Image* fill = graphic<Image>(backdrop, kBlue);
    Image* marker = graphic<Image>(box("Marker", 100, 100, 40, 40), kRed);
    draw();
    EXPECT_TRUE(renderer().coversScreen(engine));
    EXPECT_TRUE(near(at(120, 120), kRed));
    EXPECT_TRUE(near(at(200, 300), kBlue));

    struct Step {
        const char* what;
        std::function<void()> change;
        bool covers;
        // At the marker's old place, and away from it; nothing: not checked.
        std::optional<Color32> where, elsewhere;
    };
    // Half of the background and half of blue: (20, 24, 33) becomes (10, 12, 144). Blending over
    // the last frame's blue instead would give a much stronger blue.
    const Color32 halfBlueOnBackground{Uint8(kBackground.r / 2), Uint8(kBackground.g / 2),
                                       Uint8((kBackground.b + 255) / 2), 255};
    // The steps run one after the other on the same canvas, each starting from what the last one
    // left. That is the point: a leftover can be seen only if there was a frame before.
    const std::vector<Step> steps = {
        {"the marker moves away over the opaque backdrop",
         [&] {
             // The new place is away from both probes. Red still found at (120, 120) would be the
             // old frame showing through.
             marker->gameObject().transform.anchoredPosition = {200, 400};
         },
         true, kBlue, kBlue},
        {"a half-transparent backdrop lies over the background, not the last frame", [&] { fill->color.a = 0.5f; },
         false, halfBlueOnBackground, halfBlueOnBackground},
        {"a backdrop short of the top edge does not cover",
         [&] {
             // The alpha is put back first, so the missing 10 units of height are the only reason
             // left for not covering.
             fill->color.a = 1;
             backdrop->transform.sizeDelta = {0, -10};
         },
         false, kBlue, kBlue},
        {"nor a sprite, which may be see-through",
         [&] {
             // Full size again, so now only the sprite can make the answer false. Its colours
             // depend on the picture, hence no colours to check.
             backdrop->transform.sizeDelta = {0, 0};
             fill->sprite.path = "images/cell.png";
         },
         false, std::nullopt, std::nullopt},
    };
    for (const Step& s : steps) {
        s.change();
        draw();
        EXPECT_EQ(renderer().coversScreen(engine), s.covers) << s.what;
        if (s.where) {
            EXPECT_TRUE(near(at(120, 120), *s.where)) << s.what << ": " << show(at(120, 120));
        }
        if (s.elsewhere) {
            // The marker has not been at this point, so it shows the backdrop alone.
            EXPECT_TRUE(near(at(300, 20), *s.elsewhere)) << s.what << ": " << show(at(300, 20));
        }
    }
}

TEST_F(CanvasScenes, AVideoFrameShowsInItsRawImageAndTheStillStandsInUntilItComes) {
    auto pictures = std::make_shared<LivePictures>();
    // The engine and the test share the pictures: the test sets and removes frames under a name,
    // and the raw image finds them by the same name in its liveTexture.
    engine.provide<LivePictures>(pictures);
    auto* raw = graphic<RawImage>(box("Video", 100, 100, 80, 80), Color{1, 1, 1, 1});
    raw->liveTexture = "video1";
    // No frame yet and no still: nothing drawn.
    draw();
    EXPECT_TRUE(near(at(140, 140), kBackground)) << show(at(140, 140));
    // The still (a picture of the content folder) until a frame comes.
    raw->texture.path = "images/button.png";
    draw();
    EXPECT_FALSE(near(at(140, 140), kBackground)) << show(at(140, 140));

    std::vector<uint8_t> green(4 * 4 * 4);
    // The buffer starts as zeros, so setting the second and fourth byte of each pixel gives opaque
    // green.
    for (size_t i = 0; i < green.size(); i += 4) green[i + 1] = green[i + 3] = 255;
    pictures->set("video1", 4, 4, green);
    draw();
    EXPECT_TRUE(near(at(140, 140), kGreen)) << show(at(140, 140));
    std::vector<uint8_t> blue = green;
    for (size_t i = 0; i < blue.size(); i += 4) blue[i + 1] = 0, blue[i + 2] = 255;
    // Same name and same size as the frame before, with other pixels: the picture shown has to be
    // refreshed even though nothing about its shape has changed.
    pictures->set("video1", 4, 4, blue);
    draw();
    EXPECT_TRUE(near(at(140, 140), kBlue)) << show(at(140, 140));
    // The player went: the still again.
    pictures->remove("video1");
    draw();
    // The still's path was left set all along, so a live frame takes its place without erasing it.
    // What must not stay is the last blue frame.
    EXPECT_FALSE(near(at(140, 140), kBlue)) << show(at(140, 140));
}
