#pragma once
// Input for the game scene's pad, fed in the next frame as the devices would
// (after polling, before pointer events), so that keys, the mouse and
// touches go through the pointer events and the per-frame input.
#include <functional>
#include <string>
#include <vector>

#include "PlayScene.h"
#include "platform/Input.h"

namespace cf::test {

using namespace cf::game;

// The pause panel's closing animation lasts 0.25 s (15 frames).
inline constexpr int kClosingFrames = 15;

class PadInput : public FrameHook {
public:
    explicit PadInput(PlayScene& s) : s_(s) { s.engine.setFrameHook(this); }
    ~PadInput() override { s_.engine.setFrameHook(nullptr); }

    // One frame with this input; keys go down now and up the frame after.
    void frame(std::function<void(Input&)> feed) {
        feed_ = std::move(feed);
        s_.frames(1);
    }
    void keys(std::vector<std::string> names) {
        frame([this, names](Input& in) {
            for (auto& k : names) in.keyDown(k);
            held_ = names;
        });
    }
    void mouseDownAt(Vec2 p) {
        frame([p](Input& in) {
            in.mouseMove(p);
            in.mousePress();
        });
    }
    void mouseTo(Vec2 p) {
        frame([p](Input& in) { in.mouseMove(p); });
    }
    void mouseUp() {
        frame([](Input& in) { in.mouseRelease(); });
    }

    // The scene opens behind a fading cover that takes the pointer: wait it out.
    void waitForTheFadeIn() {
        s_.until(
            [this] {
                GameObject* cover = s_.engine.findByPath("Fade/Cover");
                return !cover || !cover->activeInHierarchy();
            },
            2);
    }

    // The centre of pad cell `i` on screen, in pixels.
    Vec2 cell(int i) const { return s_.gm().lines[size_t(i)]->position(); }

    void afterInput(Engine& e) override {
        for (auto& k : held_) e.input().keyUp(k);
        held_.clear();
        if (!feed_) return;
        auto feed = std::move(feed_);
        feed_ = nullptr;
        feed(e.input());
    }

private:
    PlayScene& s_;
    std::function<void(Input&)> feed_;
    std::vector<std::string> held_;
};

}  // namespace cf::test
