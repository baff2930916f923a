// The windowed backend on SDL's dummy video driver (no display needed): its
// screenshots are the screen's size and show the frame, whatever the window.
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "CanvasFixture.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Graphic.h"

using namespace cf;
using namespace cf::test;

namespace {

// SDL picks its video driver when video starts, so the variable has to be set before a test opens
// its backend. It is taken away afterwards so that later tests in the same process do not inherit
// it.
class WindowedBackend : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
};

// The pixel's bytes are copied into a zeroed value because formats differ in width: reading four
// bytes of a three-byte pixel would take in its neighbour, and its address need not be aligned.
// The caller keeps x and y inside the surface. A format without alpha reads as opaque.
Color32 pixelOf(SDL_Surface* s, int x, int y) {
    Uint32 v = 0;
    const uint8_t* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    std::memcpy(&v, p, s->format->BytesPerPixel);
    Color32 c;
    SDL_GetRGBA(v, s->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace

TEST_F(WindowedBackend, AScreenshotIsTheScreenSizeEvenInAnotherWindowShape) {
    Engine engine;
    engine.screen() = {270, 480};
    std::string error;
    auto backend = SdlBackend::open(engine, CUBEFILL_SOURCE_CONTENT, "Cubefill", error);
    ASSERT_TRUE(backend) << error;
    EXPECT_STREQ(SDL_GetWindowTitle(backend->window()), "Cubefill");
    // The screen's shape does not fit this window: at a height of 600 it is about 338 wide. A
    // screenshot that copied the window would come out as 800x600, not 270x480.
    SDL_SetWindowSize(backend->window(), 800, 600);  // landscape: bars left and right

    GameObject* o = engine.createObject("Box");
    // With anchors and pivot at the bottom left corner the box covers 10 to 60 units both ways,
    // which puts its middle at 35, the point probed in the picture below.
    o->transform.anchorMin = o->transform.anchorMax = {0, 0};
    o->transform.pivot = {0, 0};
    o->transform.anchoredPosition = {10, 10};
    o->transform.sizeDelta = {50, 50};
    o->addComponent<Image>()->color = Color(1, 0, 0, 1);
    // The engine gets a bare pointer, so the backend has to stay alive for as long as frames are
    // run.
    engine.setBackend(backend.get());
    engine.frame(1.0 / 60);

    // The process id in the name keeps test processes running side by side from overwriting each
    // other's picture.
    auto path =
        std::filesystem::temp_directory_path() / ("cubefill_backend_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend->screenshot(engine, path.string(), error)) << error;
    SDL_Surface* shot = IMG_Load(path.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 270);
    EXPECT_EQ(shot->h, 480);
    float ppu = engine.screen().pixelsPerUnit();
    // Rows of the picture run from the top, so a height in units is taken from the last row, 479.
    EXPECT_TRUE(near(pixelOf(shot, int(35 * ppu), 479 - int(35 * ppu)), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelOf(shot, 200, 100), kBackground));
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

TEST_F(WindowedBackend, TheBarsBesideTheScreenShowTheScenesBackdropColour) {
    // The two renderers reach the window by different ways, as shownAt below has to know, so the
    // bars are checked for both.
    for (const char* renderer : {"gpu", "software"}) {
        SCOPED_TRACE(renderer);
        Engine engine;
        engine.screen() = {270, 480};
        std::string error;
        // At a height of 480 the screen keeps its own size and lies from x 265 to 535, with a bar
        // of (800 - 270) / 2 = 265 pixels on each side.
        auto backend = SdlBackend::open(engine, CUBEFILL_SOURCE_CONTENT, "Cubefill", error, 800, 480, renderer);
        ASSERT_TRUE(backend) << error;
        int w = 0, h = 0;
        SDL_GetWindowSize(backend->window(), &w, &h);
        EXPECT_EQ(w, 800);
        EXPECT_EQ(h, 480);

        GameObject* back = engine.createObject("Background");
        // Anchors from corner to corner and no extra size make the image exactly as large as the
        // screen, not the window: colour found on the bars did not come from the image's own
        // rectangle.
        back->transform.anchorMin = {0, 0};
        back->transform.anchorMax = {1, 1};
        back->transform.sizeDelta = {0, 0};
        const Color32 colour{0x1b, 0x1f, 0x3b, 0xff};
        back->addComponent<Image>()->color = Color(colour);
        engine.setBackend(backend.get());
        engine.frame(1.0 / 60);

        // What the window shows at the row through its middle, bars included.
        auto shownAt = [&](int x) {
            if (backend->drawsOnCanvas()) return pixelOf(SDL_GetWindowSurface(backend->window()), x, 240);
            // Drawn again, then read over the whole window.
            SDL_Renderer* r = SDL_GetRenderer(backend->window());
            // What a renderer holds after presenting is not defined, so the frame is drawn again
            // and read before it is presented. Drawing needs the logical size, which fits the
            // 270x480 screen into the window.
            SDL_RenderSetLogicalSize(r, 270, 480);
            backend->renderer().clear(engine);
            backend->renderer().draw(engine);
            // Without a logical size the read below takes in the whole window; with it, the bars
            // would be left out. The surface has to match the window's size and the format asked
            // for.
            SDL_RenderSetLogicalSize(r, 0, 0);
            SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888));
            SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch);
            return pixelOf(shot.get(), x, 240);
        };
        // 5 and 200 lie on the left bar, 400 on the screen, 600 and 795 on the right bar.
        for (int x : {5, 200, 400, 600, 795}) EXPECT_TRUE(near(shownAt(x), colour)) << "x " << x;

        // A veil over the whole screen (a pause's dimming) darkens the bars too.
        GameObject* veil = engine.createObject("Veil");
        veil->transform.anchorMin = {0, 0};
        veil->transform.anchorMax = {1, 1};
        veil->transform.sizeDelta = {0, 0};
        veil->addComponent<Image>()->color = Color(0, 0, 0, 0.5f);
        engine.frame(1.0 / 60);
        // Half of each channel of the backdrop, rounded up: 27 gives 14 (0x0e), 31 gives 16 (0x10)
        // and 59 gives 30 (0x1e).
        const Color32 dimmed{0x0e, 0x10, 0x1e, 0xff};
        for (int x : {5, 400, 795}) EXPECT_TRUE(near(shownAt(x), dimmed)) << "x " << x;
    }
}

// A frame whose picture is the one on the window already shows nothing; a
// change of anything drawn, or a window that lost its picture, shows anew.
TEST_F(WindowedBackend, OnlyAChangedPictureIsDrawnAndShown) {
    Engine engine;
    engine.screen() = {270, 480};
    std::string error;
    auto backend = SdlBackend::open(engine, CUBEFILL_SOURCE_CONTENT, "Cubefill", error, 0, 0, "software");
    ASSERT_TRUE(backend) << error;
    EXPECT_TRUE(backend->drawsOnCanvas());
    engine.setBackend(backend.get());
    GameObject* o = engine.createObject("Box");
    o->transform.sizeDelta = {50, 50};
    Image* image = o->addComponent<Image>();
    auto* label = engine.createObject("Text")->addComponent<Label>();
    label->text = "1";

    struct Step {
        const char* what;
        std::function<void()> change;
        long shown;  // frames shown by that step
    };
    // The steps build on each other, so their order matters: the box is moved, coloured and faded
    // while it is still active, and the label's text changes before the label is disabled. Swapped
    // round, a change to something hidden would not alter the picture.
    const std::vector<Step> steps = {
        {"the first frame", [] {}, 1},
        {"nothing changes for a while", [] {}, 0},
        {"the box moves", [&] { o->transform.anchoredPosition.x += 1; }, 1},
        {"its colour changes", [&] { image->color.g = 0.5f; }, 1},
        {"its tint under the UI changes (a hovered button)", [&] { image->tint = Color(.9f, .9f, .9f, 1); }, 1},
        {"the label's text changes", [&] { label->text = "2"; }, 1},
        {"the box fades", [&] { o->transform.alpha = 0.5f; }, 1},
        {"the label is disabled", [&] { label->enabled = false; }, 1},
        {"the box is deactivated", [&] { o->setActive(false); }, 1},
        {"a new object is drawn", [&] { engine.createObject("More")->addComponent<Image>(); }, 1},
        {"a component that draws nothing is added", [&] { engine.createObject("Plain"); }, 0},
        {"the screen changes size", [&] { engine.screen().width = 300; }, 1},
        {"the window is uncovered",
         [&] {
             // A pushed event stands in for the window system saying that the window's picture was
             // lost. Nothing in the scene changes, yet the picture has to be shown again.
             SDL_Event e{};
             e.type = SDL_WINDOWEVENT;
             e.window.event = SDL_WINDOWEVENT_EXPOSED;
             SDL_PushEvent(&e);
         },
         1},
    };
    for (const Step& s : steps) {
        const long before = backend->framesShown();
        s.change();
        // Five frames for each step show both halves of the rule: a change is shown once, and the
        // four frames after it, with the same picture, are not shown.
        for (int i = 0; i < 5; ++i) engine.frame(1.0 / 60);
        EXPECT_EQ(backend->framesShown() - before, s.shown) << s.what;
    }
}

// The window shows only the parts of the canvas that changed: after frames
// of moving things, scaled into windows of other shapes or not, it holds the
// picture a whole frame shows.
TEST_F(WindowedBackend, PartsShownOfAChangedPictureMakeTheWholePicture) {
    struct Shape {
        int w, h;
    };
    // The first shape shows the screen at its own size; the others scale it by about 1.46, 1.875
    // and 2.08. With such factors the edge of a changed part can fall between window pixels, where
    // a part shown alone could differ from the whole.
    for (Shape shape : {Shape{270, 480}, Shape{400, 700}, Shape{700, 900}, Shape{600, 1000}}) {
        SCOPED_TRACE(std::to_string(shape.w) + "x" + std::to_string(shape.h));
        Engine engine;
        engine.screen() = {270, 480};
        std::string error;
        auto backend =
            SdlBackend::open(engine, CUBEFILL_SOURCE_CONTENT, "Cubefill", error, shape.w, shape.h, "software");
        ASSERT_TRUE(backend) << error;
        engine.setBackend(backend.get());
        GameObject* box = engine.createObject("Box");
        box->transform.sizeDelta = {50, 50};
        box->addComponent<Image>()->color = Color(1, .5f, 0);
        GameObject* text = engine.createObject("Text");
        text->transform.sizeDelta = {200, 40};
        auto* label = text->addComponent<Label>();
        label->text = "0";
        engine.frame(1.0 / 60);
        for (int i = 1; i <= 12; ++i) {
            // Uneven steps move the box from (-32.7, -24.9) to (47.6, 31.2), so it lands on
            // fractions of a pixel. The text grows from one digit to three, 444 at the end, so the
            // area it changes varies too.
            box->transform.anchoredPosition = {float(i) * 7.3f - 40, float(i) * 5.1f - 30};
            label->text = std::to_string(i * 37);
            engine.frame(1.0 / 60);
        }
        SDL_Surface* window = SDL_GetWindowSurface(backend->window());
        ASSERT_NE(window, nullptr);
        // A converted copy is needed because the next frame draws into the window's own surface.
        SurfacePtr inParts(SDL_ConvertSurfaceFormat(window, SDL_PIXELFORMAT_ARGB8888, 0));
        // A screenshot leaves the window to be shown whole on the next frame.
        const auto path =
            std::filesystem::temp_directory_path() / ("cubefill_parts_test_" + std::to_string(::getpid()) + ".png");
        ASSERT_TRUE(backend->screenshot(engine, path.string(), error)) << error;
        std::filesystem::remove(path);
        const long before = backend->framesShown();
        engine.frame(1.0 / 60);
        // Nothing in the scene has changed, so this makes sure that the window really was shown
        // anew. Otherwise the picture made of parts would be compared with itself.
        ASSERT_EQ(backend->framesShown(), before + 1);
        window = SDL_GetWindowSurface(backend->window());
        SurfacePtr whole(SDL_ConvertSurfaceFormat(window, SDL_PIXELFORMAT_ARGB8888, 0));
        int differing = 0;
        for (int y = 0; y < whole->h; ++y)
            for (int x = 0; x < whole->w; ++x)
                if (pixelOf(inParts.get(), x, y) != pixelOf(whole.get(), x, y)) ++differing;
        EXPECT_EQ(differing, 0);
    }
}
