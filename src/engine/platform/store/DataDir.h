#pragma once

#include <filesystem>

namespace cf {

// Where the game keeps its files: $XDG_DATA_HOME/cubefill, else
// $HOME/.local/share/cubefill (under the current folder when HOME is unset).
std::filesystem::path defaultDataDir();

// The same rule on given values (either may be null), so it can be tested
// without touching the environment. A relative XDG_DATA_HOME is ignored, as
// the base directory rules ask.
std::filesystem::path dataDirFrom(const char* xdgDataHome, const char* home);

} // namespace cf
