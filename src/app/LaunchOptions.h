#pragma once
#include <cstdint>
#include <optional>
#include <string>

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
};

// Parses the command line. Returns an exit status when the launch should end
// here (--help, --version, a bad option), otherwise nothing.
std::optional<int> parseCommandLine(int argc, char** argv, LaunchOptions& out);

}  // namespace cf
