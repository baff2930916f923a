// The windowed backend on SDL's dummy video driver (no display needed): its
// screenshots are the screen's size and show the frame, whatever the window.
#include <SDL_image.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "CanvasFixture.h"
#include "platform/sdl/SdlBackend.h"
#include "platform/ui/Graphic.h"

using namespace cf;
using namespace cf::test;

namespace {

class WindowedBackend : public ::testing::Test {
protected:
    void SetUp() override { setenv("SDL_VIDEODRIVER", "dummy", 1); }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
};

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
    SDL_SetWindowSize(backend->window(), 800, 600);  // landscape: bars left and right

    GameObject* o = engine.createObject("Box");
    o->transform.anchorMin = o->transform.anchorMax = {0, 0};
    o->transform.pivot = {0, 0};
    o->transform.anchoredPosition = {10, 10};
    o->transform.sizeDelta = {50, 50};
    o->addComponent<Image>()->color = Color(1, 0, 0, 1);
    engine.setBackend(backend.get());
    engine.frame(1.0 / 60);

    auto path = std::filesystem::temp_directory_path() / ("cubefill_backend_test_" + std::to_string(::getpid()) + ".png");
    ASSERT_TRUE(backend->screenshot(engine, path.string(), error)) << error;
    SDL_Surface* shot = IMG_Load(path.string().c_str());
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 270);
    EXPECT_EQ(shot->h, 480);
    float ppu = engine.screen().pixelsPerUnit();
    EXPECT_TRUE(near(pixelOf(shot, int(35 * ppu), 479 - int(35 * ppu)), Color32{255, 0, 0, 255}));
    EXPECT_TRUE(near(pixelOf(shot, 200, 100), kBackground));
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

TEST_F(WindowedBackend, TheBarsBesideTheScreenShowTheScenesBackdropColour) {
    Engine engine;
    engine.screen() = {270, 480};
    std::string error;
    auto backend = SdlBackend::open(engine, CUBEFILL_SOURCE_CONTENT, "Cubefill", error, 800, 480);
    ASSERT_TRUE(backend) << error;
    int w = 0, h = 0;
    SDL_GetWindowSize(backend->window(), &w, &h);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 480);

    GameObject* back = engine.createObject("Background");
    back->transform.anchorMin = {0, 0};
    back->transform.anchorMax = {1, 1};
    back->transform.sizeDelta = {0, 0};
    const Color32 colour{0x1b, 0x1f, 0x3b, 0xff};
    back->addComponent<Image>()->color = Color(colour);
    engine.setBackend(backend.get());
    engine.frame(1.0 / 60);

    // Drawn again, then read over the whole window, bars included.
    SDL_Renderer* r = SDL_GetRenderer(backend->window());
    backend->renderer().clear(engine);
    backend->renderer().draw(engine);
    SDL_RenderSetLogicalSize(r, 0, 0);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, 800, 480, 32, SDL_PIXELFORMAT_ARGB8888));
    ASSERT_EQ(SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch), 0)
        << SDL_GetError();
    for (int x : {5, 200, 400, 600, 795}) EXPECT_TRUE(near(pixelOf(shot.get(), x, 240), colour)) << "x " << x;
}
