/*
 * Stores the game's quit request and frame rate for the backend to poll; nothing here acts on
 * them.
 */
#include "platform/services/Application.h"

namespace cf {

void Application::quit() { quitRequested_ = true; }

bool Application::quitRequested() const { return quitRequested_; }

void Application::setTargetFrameRate(int framesPerSecond) { targetFrameRate_ = framesPerSecond; }

int Application::targetFrameRate() const { return targetFrameRate_; }

}  // namespace cf
