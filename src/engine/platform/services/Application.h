#pragma once

#include <string>

namespace cf {

// What the game asks of the program around it: the device language, the
// browser, quitting and the frame pacing. The backend reads quitRequested()
// and targetFrameRate() each frame.
class Application {
public:
    virtual ~Application() = default;

    // A language name such as "English" or "Italian"; "Unknown" when it
    // cannot be told.
    virtual std::string systemLanguage() const = 0;
    // Hands a web address to the system browser; false when it was refused
    // or could not be handed over.
    virtual bool openURL(const std::string& url) = 0;

    void quit();
    bool quitRequested() const;
    // Frames per second to pace to; -1 leaves the pacing to the platform.
    void setTargetFrameRate(int framesPerSecond);
    int targetFrameRate() const;
    // Every frame is drawn, even one whose picture did not change (a frame
    // rate shown on screen must measure frames that are really drawn).
    void setDrawEveryFrame(bool every) { drawEveryFrame_ = every; }
    bool drawEveryFrame() const { return drawEveryFrame_; }

private:
    bool quitRequested_ = false;
    int targetFrameRate_ = -1;
    bool drawEveryFrame_ = false;
};

}  // namespace cf
