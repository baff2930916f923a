#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <regex>

#include "app/GameName.h"

namespace cf {

std::optional<int> parseCommandLine(int argc, char** argv, LaunchOptions& out) {
    CLI::App cli{std::string(kGameTitle) + ": fill the falling cubes before they reach the bottom."};
    cli.set_version_flag("--version", std::string(kGameName) + " " + CUBEFILL_VERSION);
    std::string size;
    uint64_t seed = 0;
    cli.add_flag("--headless", out.headless, "Run with no window and no devices, on a virtual clock");
    cli.add_option("--frames", out.frames, "End after this many frames")->check(CLI::NonNegativeNumber);
    cli.add_option("--data-dir", out.dataDir, std::string("Folder of the saved settings (default: ~/.local/share/") + kGameName + ")");
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source, for repeatable runs");
    cli.add_option("--size", size, "Screen size in pixels, WxH (default 540x960)");
    cli.add_option("--scene", out.scene, "Start this scene after the boot path");
    cli.add_option("--script", out.script, "Run a scenario script (timed input, dump, screenshot, quit)")
        ->check(CLI::ExistingFile);
    cli.add_option("--content", out.content, "Read the game's content from this folder")->check(CLI::ExistingDirectory);
    cli.add_flag("--touch", out.touch, "Take the touch input path (mouse presses act as the first touch)");
    try {
        cli.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return cli.exit(e);
    }
    if (*seedOpt) out.seed = seed;
    if (!size.empty()) {
        std::smatch m;
        static const std::regex re("^([0-9]{2,5})x([0-9]{2,5})$");
        if (!std::regex_match(size, m, re)) {
            std::fprintf(stderr, "%s: --size wants WxH, for example 540x960; found \"%s\"\n", kGameName, size.c_str());
            return 2;
        }
        out.width = std::stoi(m[1]);
        out.height = std::stoi(m[2]);
        if (out.width < 64 || out.height < 64) {
            std::fprintf(stderr, "%s: --size %s is too small (64x64 at least)\n", kGameName, size.c_str());
            return 2;
        }
    }
    return std::nullopt;
}

}  // namespace cf
