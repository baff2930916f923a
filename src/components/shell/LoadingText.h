#pragma once
#include <string>

namespace cf::game {

// The loading screen's text for a background load's progress: the engine
// reports 0.9 once the files are read, which the player sees as 100.
std::string loadingText(float progress, const std::string& suffix);

}  // namespace cf::game
