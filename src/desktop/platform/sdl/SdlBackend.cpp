#include "platform/sdl/SdlBackend.h"

#include <SDL_image.h>

#include "platform/Engine.h"
#include "platform/content/ImageHeader.h"
#include "platform/sdl/GlProbe.h"
#include "platform/sdl/Letterbox.h"
#include "platform/sdl/PngFile.h"
#include "platform/services/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"

namespace cf {

std::unique_ptr<SdlBackend> SdlBackend::open(Engine& engine, const std::string& contentDir, const std::string& title,
                                             std::string& error, int windowWidth, int windowHeight,
                                             const std::string& renderer) {
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    // Asked before this process starts its own video.
    std::string device;
    const bool gpu = renderer == "gpu" || (renderer == "auto" && acceleratedRendererUsesGpu(device));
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
    if (gpu && !b->openGpu(error)) return nullptr;
    if (b->sdlRenderer_) {
        // The logical size letterboxes the screen into any window shape and
        // maps pointer positions back onto it.
        SDL_RenderSetLogicalSize(b->sdlRenderer_.get(), s.width, s.height);
        b->renderer_ = std::make_unique<Renderer>(b->sdlRenderer_.get());
        b->renderer_->setContentDir(contentDir);
        b->updateRasterScale(s);
    } else if (!b->openCanvas(s, contentDir, error)) {
        return nullptr;
    }
    // Keys are read by position; showing one shows what this layout prints.
    engine.input().setKeyLabels([](const std::string& key) { return keyLabel(key); });
    b->setIcon(contentDir);
    b->hand_.reset(SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND));
    return b;
}

bool SdlBackend::openGpu(std::string& error) {
    sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC));
    if (!sdlRenderer_) sdlRenderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    if (!sdlRenderer_) error = std::string("cannot draw in the window: ") + SDL_GetError();
    return sdlRenderer_ != nullptr;
}

bool SdlBackend::openCanvas(const Screen& s, const std::string& contentDir, std::string& error) {
    // The window's surface must be the display's own picture: by default SDL
    // would put it on a texture of an accelerated renderer, the very GL
    // driver left out here.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (!SDL_GetWindowSurface(window_.get())) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        return false;
    }
    canvas_ = std::make_unique<SoftwareCanvas>(s, contentDir);
    if (!canvas_->ok()) {
        error = canvas_->error();
        return false;
    }
    return true;
}

SdlBackend::~SdlBackend() {
    canvas_.reset();
    renderer_.reset();
    sdlRenderer_.reset();
    window_.reset();
    if (videoStarted_) quitSdlSubsystems(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void SdlBackend::updateRasterScale(const Screen& s) {
    // The canvas is the screen's size; the window shows it scaled.
    if (!sdlRenderer_) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(sdlRenderer_.get(), &w, &h);
    float scale = s.width > 0 && s.height > 0 ? std::min(float(w) / float(s.width), float(h) / float(s.height)) : 1;
    // Text smaller than the screen's own pixels gains nothing.
    renderer_->setRasterScale(std::max(1.f, scale));
}

void SdlBackend::setIcon(const std::string& contentDir) {
    // No icon is no reason to stop: the window just shows the desktop's own.
    // Its header is read first, as for every image of the content.
    const std::string file = contentDir + "/images/app_icon.png";
    if (imageProblem(file)) return;
    SurfacePtr icon(IMG_Load(file.c_str()));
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
        if (canvas_) {
            // No renderer maps the pointer onto the screen: do it here.
            int w = 0, h = 0;
            SDL_GetWindowSize(window_.get(), &w, &h);
            Letterbox::fit(w, h, engine.screen().width, engine.screen().height).toScreen(ev, w, h);
        }
        if (input_.handle(ev, engine) == SdlInput::Request::ToggleFullscreen) toggleFullscreen();
        if (ev.type != SDL_WINDOWEVENT) continue;
        switch (ev.window.event) {
            case SDL_WINDOWEVENT_SIZE_CHANGED:
                updateRasterScale(engine.screen());
                mustShow_ = true;
                break;
            case SDL_WINDOWEVENT_EXPOSED:
            case SDL_WINDOWEVENT_SHOWN:
            case SDL_WINDOWEVENT_RESTORED:
            case SDL_WINDOWEVENT_MAXIMIZED: mustShow_ = true; break;
            default: break;
        }
    }
}

FrameDelta SdlBackend::nextFrameDelta(Engine& engine) {
    return pacer_.next(engine.app().targetFrameRate(), idleFor(engine));
}

double SdlBackend::idleFor(Engine& engine) {
    // The frame-rate overlay measures every frame; a frame that showed
    // something new is followed by one more, which the change may still
    // move (a hover, the focus).
    if (engine.app().drawEveryFrame() || pictureChanged_ || mustShow_) return 0;
    return std::max(0.0, engine.nextWake().at - engine.time().unscaledTime);
}

void SdlBackend::draw(Engine& engine) {
    updateCursor(engine);
    // The same picture as on the window: nothing to draw or show. The game
    // itself ran this frame as any other.
    const uint64_t picture = renderer().pictureFingerprint(engine);
    pictureChanged_ = picture != shownPicture_ || mustShow_;
    if (!pictureChanged_ && !engine.app().drawEveryFrame()) return;
    shownPicture_ = picture;
    const bool whole = mustShow_;
    mustShow_ = false;
    ++framesShown_;
    if (canvas_) {
        // The canvas keeps its picture: only what changed is drawn and shown.
        if (whole) {
            canvas_->draw(engine);
            presentCanvas(engine, nullptr);
        } else {
            presentCanvas(engine, &canvas_->update(engine));
        }
        return;
    }
    renderer_->clear(engine);
    renderer_->draw(engine);
    SDL_RenderPresent(sdlRenderer_.get());
}

void SdlBackend::presentCanvas(Engine& engine, const DirtyRegion* changed) {
    const Screen& s = engine.screen();
    // Fetched each time: a resize makes the window a new surface.
    SDL_Surface* window = SDL_GetWindowSurface(window_.get());
    SDL_Surface* picture = canvas_->surface();
    if (!window || !picture) return;
    const Letterbox box = Letterbox::fit(window->w, window->h, s.width, s.height);
    // The bars in the backdrop's colour, as the renderer's clear gives them.
    const Color32 c = canvas_->renderer().barColour(engine);
    const SDL_Rect& a = box.area;
    const bool sameWindow = window == shownOn_.surface && window->w == shownOn_.width && window->h == shownOn_.height &&
                            SDL_RectEquals(&a, &shownOn_.area) && c == shownOn_.bars;
    if (changed && !changed->full() && sameWindow) {
        if (changed->empty()) return;
        shownParts_.clear();
        for (const SDL_Rect& r : changed->rects()) shownParts_.push_back(letterboxCopy_.copy(picture, r, window, box));
        SDL_UpdateWindowSurfaceRects(window_.get(), shownParts_.data(), int(shownParts_.size()));
        return;
    }
    shownOn_ = {window, window->w, window->h, a, c};
    const Uint32 bars = SDL_MapRGB(window->format, c.r, c.g, c.b);
    const SDL_Rect edges[4] = {{0, 0, window->w, a.y},
                               {0, a.y + a.h, window->w, window->h - a.y - a.h},
                               {0, a.y, a.x, a.h},
                               {a.x + a.w, a.y, window->w - a.x - a.w, a.h}};
    for (const SDL_Rect& r : edges)
        if (r.w > 0 && r.h > 0) SDL_FillRect(window, &r, bars);
    letterboxCopy_.copy(picture, {0, 0, picture->w, picture->h}, window, box);
    SDL_UpdateWindowSurface(window_.get());
}

bool SdlBackend::screenshot(Engine& engine, const std::string& path, std::string& error) {
    // What a window shows after presenting is not guaranteed to be readable,
    // and its size is the window's: draw the frame again into a texture of
    // the screen's size and read that.
    const Screen& s = engine.screen();
    if (canvas_) {
        // The canvas is the screen's size already.
        canvas_->draw(engine);
        mustShow_ = true;  // the canvas holds a picture the window may not show yet
        return canvas_->savePng(path, error);
    }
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
