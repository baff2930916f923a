#pragma once
#include <memory>

#include "app/LaunchOptions.h"
#include "platform/Engine.h"
#include "platform/Platform.h"

namespace cf {

// One launch of the game as the command line asks for it.
class Launch {
public:
    explicit Launch(LaunchOptions options);
    ~Launch();
    // Sets everything up; false (with the exit status kept) when it cannot start.
    bool start();
    // Runs frames until the game quits; returns the exit status.
    int run();
    Engine& engine() { return *engine_; }
    int exitStatus() const { return status_; }
    std::string contentDir() const { return contentDir_; }

private:
    LaunchOptions options_;
    std::string contentDir_;
    std::unique_ptr<Engine> engine_;
    Platform platform_;
    std::unique_ptr<FrameHook> script_;
    int status_ = 0;
};

}  // namespace cf
