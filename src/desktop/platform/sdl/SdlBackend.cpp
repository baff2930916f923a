#include "platform/sdl/SdlBackend.h"

#include <SDL_image.h>

#include "platform/Engine.h"
#include "platform/services/Application.h"
#include "platform/sdl/PngFile.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace cf {

std::unique_ptr<SdlBackend> SdlBackend::open(Engine& engine, const std::string& contentDir, const std::string& title,
                                             std::string& error, int windowWidth, int windowHeight) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    b->videoStarted_ = true;
    // Touch screens give finger events; mouse events made up from them would
    // double every touch in touch mode (they are dropped there anyway).
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    const Screen& s = engine.screen();
    const int w = windowWidth > 0 ? windowWidth : s.width, h = windowHeight > 0 ? windowHeight : s.height;
    b->window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                      SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI));
    if (!b->window_) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    b->sdlRenderer_.reset(SDL_CreateRenderer(b->window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!b->sdlRenderer_) b->sdlRenderer_.reset(SDL_CreateRenderer(b->window_.get(), -1, 0));
    if (!b->sdlRenderer_) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return nullptr;
    }
    // The logical size letterboxes the screen into any window shape and maps
    // pointer positions back onto it.
    SDL_RenderSetLogicalSize(b->sdlRenderer_.get(), s.width, s.height);
    // Keys are read by position; showing one shows what this layout prints.
    engine.input().setKeyLabels([](const std::string& key) { return keyLabel(key); });
    b->renderer_ = std::make_unique<Renderer>(b->sdlRenderer_.get());
    b->renderer_->setContentDir(contentDir);
    b->updateRasterScale(s);
    b->setIcon(contentDir);
    b->hand_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    return b;
}

SdlBackend::~SdlBackend() {
    renderer_.reset();
    sdlRenderer_.reset();
    window_.reset();
    if (videoStarted_) quitSdlSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::updateRasterScale(const Screen& s) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h);
    float scale = s.width > 0 && s.height > 0 ? std::min(float(w) / float(s.width), float(h) / float(s.height)) : 1;
    // Text smaller than the screen's own pixels gains nothing.
    renderer_->setRasterScale(std::max(1.f, scale));
}

void SdlBackend::setIcon(const std::string& contentDir) {
    // No icon is no reason to stop: the window just shows the desktop's own.
    SurfacePtr icon(IMG_Load((contentDir + "/images/app_icon.png").c_str()));
    if (icon) SDL_SetWindowIcon(window_.get(), icon.get());
}

void SdlBackend::updateCursor(Engine& engine) {
    GameObject* over = engine.pointerEvents().hovered();
    const Button* button = over ? over->getComponent<Button>() : nullptr;
    const bool hand = hand_ && button && button->takesClick();
    if (hand == handShown_) return;
    handShown_ = hand;
    SDL_SetCursor(hand ? hand_.get() : SDL_GetDefaultCursor());
}

void SdlBackend::toggleFullscreen() {
    bool full = (SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window_.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlBackend::pollInput(Engine& engine) {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        if (input_.handle(ev, engine) == SdlInput::Request::ToggleFullscreen) toggleFullscreen();
        if (ev.type == SDL_WINDOWEVENT && ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
            updateRasterScale(engine.screen());
    }
}

double SdlBackend::nextFrameDelta(Engine& engine) { return pacer_.next(engine.app().targetFrameRate()); }

void SdlBackend::draw(Engine& engine) {
    renderer_->clear(engine);
    renderer_->draw(engine);
    SDL_RenderPresent(sdlRenderer_.get());
    updateCursor(engine);
}

bool SdlBackend::screenshot(Engine& engine, const std::string& path, std::string& error) {
    // What a window shows after presenting is not guaranteed to be readable,
    // and its size is the window's: draw the frame again into a texture of
    // the screen's size and read that.
    const Screen& s = engine.screen();
    SDL_Renderer* r = sdlRenderer_.get();
    if (!SDL_RenderTargetSupported(r)) {
        error = "this renderer cannot draw away from the window";
        return false;
    }
    TexturePtr target(SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, s.width, s.height));
    if (!target) {
        error = std::string("cannot make a picture to draw in: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderTarget(r, target.get());
    SDL_RenderSetLogicalSize(r, s.width, s.height);
    renderer_->clear(engine);
    renderer_->draw(engine);
    SurfacePtr shot(SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 32, SDL_PIXELFORMAT_ARGB8888));
    bool ok = shot && SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
    if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
    SDL_SetRenderTarget(r, nullptr);
    SDL_RenderSetLogicalSize(r, s.width, s.height);
    if (!ok) return false;
    return writeFramePng(shot.get(), path, error);
}

}  // namespace cf
