/*
 * Renders engine frames into an ARGB8888 surface in memory and reads them back as single colours
 * or a PNG. The constructor makes the surface, the SDL renderer on it and the Renderer over both,
 * stopping at the first failure, so a non-null renderer_ means that all three exist. Clearing and
 * drawing end with a flush, because SDL may batch its commands and the surface would lag behind
 * for pixel() and savePng().
 */
#include "platform/sdl/SoftwareCanvas.h"

#include "platform/sdl/PngFile.h"

namespace cf {

SoftwareCanvas::SoftwareCanvas(const Screen& size, const std::string& contentDir) {
    surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface_) {
        error_ = std::string("cannot make a picture to draw in: ") + SDL_GetError();
        return;
    }
    sdlRenderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
    if (!sdlRenderer_) {
        error_ = std::string("cannot draw in a picture: ") + SDL_GetError();
        return;
    }
    renderer_ = std::make_unique<Renderer>(sdlRenderer_.get(), surface_.get());
    renderer_->setContentDir(contentDir);
}

SoftwareCanvas::~SoftwareCanvas() {
    // Both renderers go before surface_, which they draw into without owning.
    renderer_.reset();
    sdlRenderer_.reset();
}

void SoftwareCanvas::clear() {
    if (!ok()) return;
    renderer_->clear();
    SDL_RenderFlush(sdlRenderer_.get());
}

void SoftwareCanvas::draw(Engine& engine) {
    if (!ok()) return;
    renderer_->drawFrame(engine);
    SDL_RenderFlush(sdlRenderer_.get());
}

const DirtyRegion& SoftwareCanvas::update(Engine& engine) {
    if (!ok()) {
        // A reference is returned, so the empty region has to outlive the call.
        static const DirtyRegion nothing;
        return nothing;
    }
    const DirtyRegion& changed = renderer_->drawChanges(engine);
    SDL_RenderFlush(sdlRenderer_.get());
    return changed;
}

void SoftwareCanvas::present() {
    if (ok()) SDL_RenderPresent(sdlRenderer_.get());
}

Color32 SoftwareCanvas::pixel(int x, int y) const {
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    // The pitch is in bytes, four to a pixel: with a pitch of 2560, pixel (3, 2) is at index 2 *
    // 640 + 3 = 1283.
    Uint32 v = static_cast<const Uint32*>(surface_->pixels)[size_t(y) * (surface_->pitch / 4) + size_t(x)];
    Color32 c;
    SDL_GetRGBA(v, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

bool SoftwareCanvas::savePng(const std::string& path, std::string& error) const {
    if (!surface_) {
        error = error_;
        return false;
    }
    return writeFramePng(surface_.get(), path, error);
}

bool renderToPng(Engine& engine, const std::string& contentDir, const std::string& path, std::string& error) {
    SoftwareCanvas canvas(engine.screen(), contentDir);
    if (!canvas.ok()) {
        error = canvas.error();
        return false;
    }
    canvas.draw(engine);
    return canvas.savePng(path, error);
}

}  // namespace cf
