#pragma once
// Watches a scene frame by frame: one canvas draws only what changed since
// its last frame, another draws every frame whole, and after each frame the
// two pictures must be the same to the last pixel. Or, with a window given,
// what the window shows must be the picture drawn whole.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "SurfaceDiff.h"
#include "platform/Engine.h"
#include "platform/sdl/SoftwareCanvas.h"

namespace cf::test {

class RedrawCheck : public FrameHook {
public:
    // Takes the engine's frame hook over, passing input on to `inner`.
    explicit RedrawCheck(Engine& engine, FrameHook* inner = nullptr)
        : engine_(engine),
          inner_(inner),
          changes_(engine.screen(), CUBEFILL_SOURCE_CONTENT),
          whole_(engine.screen(), CUBEFILL_SOURCE_CONTENT) {
        engine.setFrameHook(this);
    }
    ~RedrawCheck() override { engine_.setFrameHook(inner_); }

    // Compares the window's surface (the screen's size, 32 bits a pixel,
    // red, green and blue as the canvas has them) instead of a canvas of its own.
    void watchWindow(std::function<SDL_Surface*()> surface) { window_ = std::move(surface); }

    void afterInput(Engine& e) override {
        if (inner_) inner_->afterInput(e);
    }
    void afterDraw(Engine& e) override {
        if (inner_) inner_->afterDraw(e);
        ++frames_;
        if (!window_) {
            const DirtyRegion& changed = changes_.update(e);
            if (changed.full()) ++fullFrames_;
            else if (!changed.empty()) ++partFrames_;
        }
        whole_.draw(e);
        if (failed_) return;
        SDL_Surface* a = window_ ? window_() : changes_.surface();
        SDL_Surface* b = whole_.surface();
        ASSERT_TRUE(a && a->w == b->w && a->h == b->h && a->format->BytesPerPixel == 4);
        // A window's surface may leave the alpha byte unused.
        const Uint32 mask = window_ ? 0x00ffffffu : 0xffffffffu;
        const auto at = firstDifference(a, b, mask);
        if (!at) return;
        failed_ = true;
        const auto dir = std::filesystem::temp_directory_path();
        const std::string stem = "cubefill_redraw_" + std::to_string(::getpid()) + "_";
        std::string error;
        changes_.savePng((dir / (stem + "changes.png")).string(), error);
        whole_.savePng((dir / (stem + "whole.png")).string(), error);
        ADD_FAILURE() << "frame " << frames_ << ": pixel (" << at->x << ", " << at->y << ") is " << std::hex
                      << storedPixel(a, at->x, at->y) << " drawn by changes, " << storedPixel(b, at->x, at->y)
                      << " drawn whole; pictures in " << dir << "/" << stem << "*.png";
    }

    long frames() const { return frames_; }
    // Frames drawn only in part, and frames drawn whole.
    long partFrames() const { return partFrames_; }
    long fullFrames() const { return fullFrames_; }

private:
    Engine& engine_;
    FrameHook* inner_;
    SoftwareCanvas changes_, whole_;
    std::function<SDL_Surface*()> window_;
    long frames_ = 0, partFrames_ = 0, fullFrames_ = 0;
    bool failed_ = false;
};

}  // namespace cf::test
