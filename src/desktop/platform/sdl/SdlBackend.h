#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Backend.h"
#include "platform/sdl/FramePacer.h"
#include "platform/sdl/LetterboxCopy.h"
#include "platform/sdl/Renderer.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SoftwareCanvas.h"

namespace cf {

// The game in a desktop window: the engine's screen, scaled to the window's
// height and centred between bars, drawn by the Renderer; keyboard, mouse
// and touch from SDL; frames paced to the application's target rate.
//
// The picture goes to the window in one of two ways: through SDL's
// accelerated renderer where a real GPU draws, or drawn on the game's own
// software canvas and copied onto the window's surface where the only GL
// driver draws on the CPU (virtual displays, virtual machines, remote
// desktops): the canvas is several times faster there and needs no GL
// driver in memory. A frame whose picture is the one on the window already
// draws nothing.
class SdlBackend : public Backend {
public:
    // Opens a window the size of the engine's screen, with this title; null
    // with a message in `error` when there is no display or no renderer.
    // The window is `windowWidth` x `windowHeight` (0: the screen's size);
    // the screen sits centred in it, the backdrop's colour filling the rest.
    // `renderer`: "gpu", "software" or "auto" (see PlatformOptions).
    static std::unique_ptr<SdlBackend> open(Engine& engine, const std::string& contentDir, const std::string& title,
                                            std::string& error, int windowWidth = 0, int windowHeight = 0,
                                            const std::string& renderer = "auto");
    ~SdlBackend() override;

    void pollInput(Engine& engine) override;
    // Sleeps, until an event or the engine's next wake, while the engine
    // needs no frame and the window shows its picture already.
    FrameDelta nextFrameDelta(Engine& engine) override;
    void draw(Engine& engine) override;
    // Draws the current frame again at the screen's own size, away from the
    // window, and writes it as a PNG.
    bool screenshot(Engine& engine, const std::string& path, std::string& error) override;

    void toggleFullscreen();
    Renderer& renderer() { return canvas_ ? canvas_->renderer() : *renderer_; }
    SDL_Window* window() const { return window_.get(); }
    // True when the game's software canvas draws the window's picture.
    bool drawsOnCanvas() const { return canvas_ != nullptr; }
    // Frames that drew and showed a picture, since the window opened.
    long framesShown() const { return framesShown_; }

private:
    SdlBackend() : pacer_(FramePacer::real()) {}
    // SDL's renderer on the window (the accelerated one where it opens);
    // false with `error` set.
    bool openGpu(std::string& error);
    // The canvas on the window's surface; false with `error` set.
    bool openCanvas(const Screen& screen, const std::string& contentDir, std::string& error);
    // Shows the canvas: only the parts `changed` when the window shows the
    // frame before it; all of it, bars included, when null.
    void presentCanvas(Engine& engine, const DirtyRegion* changed);
    // Keeps text sharp when the window has more pixels than the screen.
    void updateRasterScale(const Screen& screen);
    // The window's icon, from the content's picture of it.
    void setIcon(const std::string& contentDir);
    // A hand over a button that would take a click, the arrow elsewhere.
    void updateCursor(Engine& engine);
    // How long after the last frame began the next one is needed (0: at
    // the frame rate).
    double idleFor(Engine& engine);

    WindowPtr window_;
    RendererPtr sdlRenderer_;
    std::unique_ptr<Renderer> renderer_;
    std::unique_ptr<SoftwareCanvas> canvas_;  // instead of the two above
    // The window surface the canvas was last shown on whole.
    struct ShownOn {
        SDL_Surface* surface = nullptr;
        int width = 0, height = 0;
        SDL_Rect area{};
        Color32 bars{};
    };
    ShownOn shownOn_;
    LetterboxCopy letterboxCopy_;
    std::vector<SDL_Rect> shownParts_;  // the window's parts updated, kept to spare an allocation a frame
    uint64_t shownPicture_ = 0;         // the fingerprint of what the window shows
    bool mustShow_ = true;              // the window lost its picture (new, resized, uncovered)
    bool pictureChanged_ = true;        // the last frame showed a new picture
    long framesShown_ = 0;
    SdlInput input_;
    CursorPtr hand_;
    bool handShown_ = false;
    FramePacer pacer_;
    bool videoStarted_ = false;
};

}  // namespace cf
