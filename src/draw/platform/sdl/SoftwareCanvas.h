#pragma once
#include <memory>
#include <string>

#include "platform/Engine.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlHandles.h"

namespace cf {

// Draws frames with SDL's software renderer into a picture of the screen's
// size: no window, no display, the same pixels on every machine.
class SoftwareCanvas {
public:
    SoftwareCanvas(const Screen& size, const std::string& contentDir);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    // False (with error()) when the picture or the renderer could not be made.
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }

    // Clears to the background and draws the engine's objects.
    void draw(Engine& engine);
    // The same picture, drawn again only where it changed since the last
    // frame drawn here (all of it the first time); returns where.
    const DirtyRegion& update(Engine& engine);
    // Only the background (what a frame costs with nothing on it).
    void clear();
    // Hands the drawn frame over, as a window's present would.
    void present();

    // The colour at a pixel, counted from the top left as in the PNG.
    Color32 pixel(int x, int y) const;
    bool savePng(const std::string& path, std::string& error) const;

    Renderer& renderer() { return *renderer_; }
    // The picture itself, the screen's size.
    SDL_Surface* surface() const { return surface_.get(); }

private:
    SurfacePtr surface_;
    RendererPtr sdlRenderer_;
    std::unique_ptr<Renderer> renderer_;
    std::string error_;
};

// Draws the engine's current frame to a PNG at the screen's size; false with
// a message on failure. The headless runner's screenshots come from here.
bool renderToPng(Engine& engine, const std::string& contentDir, const std::string& path, std::string& error);

}  // namespace cf
