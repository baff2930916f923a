#pragma once
#include <memory>
#include <string>

#include "platform/Backend.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlInput.h"

namespace cf {

// The game in a desktop window: the engine's screen, scaled to the window's
// height and centred between bars, drawn by the Renderer; keyboard, mouse
// and touch from SDL; frames paced to the application's target rate.
class SdlBackend : public Backend {
public:
    // Opens a window the size of the engine's screen, with this title; null
    // with a message in `error` when there is no display or no renderer.
    // The window is `windowWidth` x `windowHeight` (0: the screen's size);
    // the screen sits centred in it, the backdrop's colour filling the rest.
    static std::unique_ptr<SdlBackend> open(Engine& engine, const std::string& contentDir, const std::string& title,
                                            std::string& error, int windowWidth = 0, int windowHeight = 0);
    ~SdlBackend() override;

    void pollInput(Engine& engine) override;
    double nextFrameDelta(Engine& engine) override;
    void draw(Engine& engine) override;
    // Draws the current frame again at the screen's own size, away from the
    // window, and writes it as a PNG.
    bool screenshot(Engine& engine, const std::string& path, std::string& error) override;

    void toggleFullscreen();
    Renderer& renderer() { return *renderer_; }
    SDL_Window* window() const { return window_.get(); }

private:
    SdlBackend() : pacer_(FramePacer::real()) {}
    // Keeps text sharp when the window has more pixels than the screen.
    void updateRasterScale(const Screen& screen);
    // The window's icon, from the content's picture of it.
    void setIcon(const std::string& contentDir);
    // A hand over a button that would take a click, the arrow elsewhere.
    void updateCursor(Engine& engine);

    WindowPtr window_;
    RendererPtr sdlRenderer_;
    std::unique_ptr<Renderer> renderer_;
    SdlInput input_;
    CursorPtr hand_;
    bool handShown_ = false;
    FramePacer pacer_;
    bool videoStarted_ = false;
};

}  // namespace cf
