/*
 * Turns the command line into LaunchOptions and fits the game's screen into a window. Plain
 * options are written straight into the caller's struct while CLI11 parses; those with rules of
 * their own are taken as text first, then checked and stored one by one. A value that breaks a
 * rule is thrown as BadOption from wherever it is found and caught in one place at the end of
 * parseCommandLine. The struct may be partly filled by then, so it is meant for use only when no
 * exit status comes back.
 */
#include "app/LaunchOptions.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <regex>

#include "app/GameName.h"
#include "platform/EscapedText.h"
#include "platform/services/OpenableUrl.h"

namespace cf {

namespace {

// A day of play at 60 frames a second; more is a typing slip, not a test.
constexpr long kMostFrames = 24L * 60 * 60 * 60;
constexpr int kLeastSide = 64;
constexpr int kMostSide = 8192;

// Every bad option ends the launch with one line and status 2.
struct BadOption {
    std::string line;
};

// A whole number from 0 to `most`, digits only (no sign, no spaces).
bool wholeNumber(const std::string& text, std::uint64_t most, std::uint64_t& out) {
    // The digit test comes first because strtoull would itself accept leading spaces and a sign,
    // turning "-1" into a huge number. Twenty characters is the length of the largest 64-bit
    // value, 18446744073709551615; a larger number of the same length, such as
    // 99999999999999999999, gets past this line and is caught by ERANGE below.
    if (text.empty() || text.size() > 20 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    // strtoull sets errno on overflow but does not clear it on success, so an ERANGE left by an
    // earlier call would refuse a good number.
    errno = 0;
    char* end = nullptr;
    const unsigned long long n = std::strtoull(text.c_str(), &end, 10);
    if (errno == ERANGE || *end != 0 || n > most) return false;
    out = n;
    return true;
}

std::string inQuotes(const std::string& text) { return "\"" + text + "\""; }

void readSize(const std::string& size, LaunchOptions& out) {
    std::smatch m;
    // Six digits at most keep each side within an int (999999), so stoi cannot throw; the side
    // limits are checked afterwards.
    static const std::regex re("^([0-9]{1,6})x([0-9]{1,6})$");
    if (!std::regex_match(size, m, re))
        throw BadOption{"--size wants WxH, for example 540x960; found " + inQuotes(size)};
    out.width = std::stoi(m[1]);
    out.height = std::stoi(m[2]);
    if (out.width < kLeastSide || out.height < kLeastSide)
        throw BadOption{"--size " + size + " is too small (64x64 at least)"};
    if (out.width > kMostSide || out.height > kMostSide)
        throw BadOption{"--size " + size + " is too large (8192 on a side at most)"};
}

void checkPaths(const LaunchOptions& out) {
    namespace fs = std::filesystem;
    // With an error code, a path that cannot be examined counts as no folder. The throwing form
    // would raise a filesystem error, which parseCommandLine does not catch.
    std::error_code ec;
    // The script is looked at where it is read (a missing one, a pipe or a device).
    if (!out.content.empty() && !fs::is_directory(out.content, ec))
        throw BadOption{"--content " + out.content + ": no such folder"};
}

}  // namespace

// The wider-or-taller test multiplies crosswise in 64 bits, which avoids both rounding and
// overflow. For a 540x540 window 540*960 is at least 540*540, so the height is kept and the width
// becomes 540*540/960 = 303.75, rounded to 304.
Screen screenInWindow(int width, int height) {
    const Screen design;
    // Compared in whole numbers: a window of the design's shape keeps its size.
    if (int64_t(width) * design.height >= int64_t(height) * design.width)
        return {std::max(1, int(std::lround(double(height) * design.width / design.height))), height};
    // Here the window is taller than the design and the width is kept: 540x1200 gives 540x960. The
    // floor of 1 keeps a very thin window from rounding to an empty screen.
    return {width, std::max(1, int(std::lround(double(width) * design.height / design.width)))};
}

std::optional<int> parseCommandLine(int argc, char** argv, LaunchOptions& out) {
    CLI::App cli{std::string(kGameTitle) + ": fill the falling cubes before they reach the bottom."};
    cli.set_version_flag("--version", std::string(kGameName) + " " + CUBEFILL_VERSION);
    // Held as text so that the checks after the parse can quote the value just as it was typed.
    std::string size, seed, frames, clock, adsSwitchUrl;
    cli.add_flag("--headless", out.headless, "Run with no window and no devices, on a virtual clock");
    cli.add_option("--frames", frames, "End after this many frames (a day of frames at most)");
    cli.add_option("--data-dir", out.dataDir,
                   std::string("Folder of the saved settings (default: ~/.local/share/") + kGameName + ")");
    // The handle tells whether the option was given at all, so a given but empty seed is still
    // checked and refused, whereas an empty --frames or --size is taken as not given.
    auto* seedOpt = cli.add_option("--seed", seed, "Seed of the random source (0 to 2^64-1), for repeatable runs");
    cli.add_option(
        "--size", size,
        "Window size in pixels, WxH (default 540x960, 64 to 8192 a side); the game keeps its 9:16 shape in it");
    cli.add_option("--scene", out.scene, "Start this scene after the boot path");
    cli.add_option("--script", out.script, "Run a scenario script (timed input, dump, screenshot, quit)");
    cli.add_option("--content", out.content, "Read the game's content from this folder");
    cli.add_option("--renderer", out.renderer,
                   "How the window draws: software (the game's own canvas), gpu (the graphics driver), or auto "
                   "(the canvas where the driver draws on the CPU; the default)")
        ->check(CLI::IsMember({"auto", "software", "gpu"}));
    auto* clockOpt = cli.add_option(
        "--clock", clock, "Start the local clock at this moment, YYYY-MM-DDTHH:MM:SS, running on with the game's time");
    cli.add_flag("--touch", out.touch, "Take the touch input path (mouse presses act as the first touch)");
    cli.add_flag("--leaderboard-offline", out.leaderboardOffline,
                 "Sign-in to the leaderboard fails, as without a connection (scores are still kept)");
    auto* adsOpt = cli.add_option("--ads-switch-url", adsSwitchUrl,
                                  "Ask this http(s) address whether ads may show (yes or no) instead of the build's");
    try {
        try {
            cli.parse(argc, argv);
        } catch (const CLI::CallForHelp& e) {
            // In CLI11 the help and version requests are ParseErrors too, so their handlers must
            // stand before the general one or they would end as bad options. exit prints the text
            // and returns 0 for them.
            return cli.exit(e);
        } catch (const CLI::CallForAllHelp& e) {
            return cli.exit(e);
        } catch (const CLI::CallForVersion& e) {
            return cli.exit(e);
        } catch (const CLI::ParseError& e) {
            std::string what = e.what();
            for (char& c : what)
                if (c == '\n') c = ' ';
            throw BadOption{what + " (see --help)"};
        }
        std::uint64_t number = 0;
        if (*seedOpt) {
            if (!wholeNumber(seed, std::numeric_limits<std::uint64_t>::max(), number))
                throw BadOption{"--seed wants a whole number from 0 to 18446744073709551615; found " + inQuotes(seed)};
            out.seed = number;
        }
        if (!frames.empty()) {
            if (!wholeNumber(frames, std::uint64_t(kMostFrames), number))
                throw BadOption{"--frames wants a whole number from 0 to " + std::to_string(kMostFrames) +
                                " (a day at 60 frames a second); found " + inQuotes(frames)};
            // The limit is 24*60*60*60 = 5184000, which fits a long even where that has 32 bits.
            out.frames = long(number);
        }
        if (*adsOpt) {
            if (!isOpenableURL(adsSwitchUrl))
                throw BadOption{"--ads-switch-url wants an http:// or https:// address; found " +
                                inQuotes(adsSwitchUrl)};
            out.adsSwitchUrl = adsSwitchUrl;
        }
        if (!size.empty()) readSize(size, out);
        if (*clockOpt) {
            out.clock = parseLocalDateTime(clock);
            if (!out.clock)
                throw BadOption{
                    "--clock wants a local date and time as YYYY-MM-DDTHH:MM:SS, for example "
                    "2027-01-31T23:59:50; found " +
                    inQuotes(clock)};
        }
        checkPaths(out);
    } catch (const BadOption& bad) {
        // The line can repeat what was typed, so it is escaped before it reaches the terminal.
        std::fprintf(stderr, "%s: %s\n", kGameName, escapedForTerminal(bad.line).c_str());
        return 2;
    }
    return std::nullopt;
}

}  // namespace cf
