#pragma once

#include <filesystem>
#include <string>

namespace cf {

// Where a program keeps its files: $XDG_DATA_HOME/FOLDER, else
// $HOME/.local/share/FOLDER (under the current folder when HOME is unset).
std::filesystem::path defaultDataDir(const std::string& folder);

// The same rule on given values (either may be null), so it can be tested
// without touching the environment. A relative XDG_DATA_HOME is ignored, as
// the base directory rules ask.
std::filesystem::path dataDirFrom(const char* xdgDataHome, const char* home, const std::string& folder);

}  // namespace cf
