#pragma once
#include <string>

namespace cf {

class Engine;

// How much real time the next frame covers.
struct FrameDelta {
    double idle = 0;   // seconds slept through without a frame, as nothing needed one
    double frame = 0;  // the frame's own length
};

// What a backend does for the engine; the desktop (SDL) and the headless
// backends implement this list and nothing more.
class Backend {
public:
    virtual ~Backend() = default;
    // Step 1: feeds this frame's device events into engine.input(); a closed
    // window asks the engine to quit.
    virtual void pollInput(Engine& engine) = 0;
    // Paces to the target frame rate, or sleeps while the engine needs no
    // frame (Engine::nextWake), and returns the real seconds the next frame
    // covers (the virtual clock's step, never idle, when headless).
    virtual FrameDelta nextFrameDelta(Engine& engine) = 0;
    // Step 7.
    virtual void draw(Engine& engine) = 0;
    // Writes a PNG of the frame last drawn; false with a message on failure.
    virtual bool screenshot(Engine& engine, const std::string& path, std::string& error) = 0;
};

}  // namespace cf
