#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "platform/Engine.h"
#include "platform/services/LocalClock.h"

namespace cf {

struct LaunchOptions {
    bool headless = false;
    bool touch = false;
    long frames = 0;  // 0: until quit
    std::string dataDir;
    std::optional<uint64_t> seed;
    int width = 540;
    int height = 960;
    std::string scene;
    std::string script;
    std::string content;
    std::string renderer = "auto";  // "auto", "software" or "gpu"
    // The local clock's start (--clock); nothing: the machine's clock.
    std::optional<LocalDateTime> clock;
    bool leaderboardOffline = false;          // every sign-in to the leaderboard fails
    std::optional<std::string> adsSwitchUrl;  // replaces the build's address of the ads switch
};

// The largest screen of the game's own shape (540 x 960) inside a window of
// `width` x `height` pixels.
Screen screenInWindow(int width, int height);

// Parses the command line. Returns an exit status when the launch should end
// here (--help, --version, a bad option), otherwise nothing.
std::optional<int> parseCommandLine(int argc, char** argv, LaunchOptions& out);

}  // namespace cf
