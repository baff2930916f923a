#pragma once

namespace cf {

// The game's name, given here once: it starts every error line, names the
// data folder and the sound server's client, and titles the window.
inline constexpr const char* kGameName = "cubefill";
inline constexpr const char* kGameTitle = "Cubefill";

}  // namespace cf
