#pragma once
#include <string>

namespace cf {

class Engine;

// What a backend does for the engine; the desktop (SDL) and the headless
// backends implement this list and nothing more.
class Backend {
public:
    virtual ~Backend() = default;
    // Step 1: feeds this frame's device events into engine.input(); a closed
    // window asks the engine to quit.
    virtual void pollInput(Engine& engine) = 0;
    // Paces to the target frame rate and returns the length of the frame to
    // run, in real seconds (the virtual clock's step when headless).
    virtual double nextFrameDelta(Engine& engine) = 0;
    // Step 7.
    virtual void draw(Engine& engine) = 0;
    // Writes a PNG of the frame last drawn; false with a message on failure.
    virtual bool screenshot(Engine& engine, const std::string& path, std::string& error) = 0;
};

}  // namespace cf
