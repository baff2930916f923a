#pragma once
// Watches a scene frame by frame: one canvas draws only what changed since
// its last frame, another draws every frame whole, and after each frame the
// two pictures must be the same to the last pixel.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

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

    void afterInput(Engine& e) override {
        if (inner_) inner_->afterInput(e);
    }
    void afterDraw(Engine& e) override {
        if (inner_) inner_->afterDraw(e);
        ++frames_;
        const DirtyRegion& changed = changes_.update(e);
        if (changed.full()) ++fullFrames_;
        else if (!changed.empty()) ++partFrames_;
        whole_.draw(e);
        if (failed_) return;
        SDL_Surface* a = changes_.surface();
        SDL_Surface* b = whole_.surface();
        for (int y = 0; y < a->h; ++y) {
            const auto* ra = static_cast<const Uint32*>(a->pixels) + size_t(y) * size_t(a->pitch / 4);
            const auto* rb = static_cast<const Uint32*>(b->pixels) + size_t(y) * size_t(b->pitch / 4);
            if (std::memcmp(ra, rb, size_t(a->w) * 4) == 0) continue;
            int x = 0;
            while (ra[x] == rb[x]) ++x;
            failed_ = true;
            const auto dir = std::filesystem::temp_directory_path();
            const std::string stem = "cubefill_redraw_" + std::to_string(::getpid()) + "_";
            std::string error;
            changes_.savePng((dir / (stem + "changes.png")).string(), error);
            whole_.savePng((dir / (stem + "whole.png")).string(), error);
            ADD_FAILURE() << "frame " << frames_ << ": pixel (" << x << ", " << y << ") is " << std::hex << ra[x]
                          << " drawn by changes, " << rb[x] << " drawn whole; pictures in " << dir << "/" << stem
                          << "*.png";
            return;
        }
    }

    long frames() const { return frames_; }
    // Frames drawn only in part, and frames drawn whole.
    long partFrames() const { return partFrames_; }
    long fullFrames() const { return fullFrames_; }

private:
    Engine& engine_;
    FrameHook* inner_;
    SoftwareCanvas changes_, whole_;
    long frames_ = 0, partFrames_ = 0, fullFrames_ = 0;
    bool failed_ = false;
};

}  // namespace cf::test
