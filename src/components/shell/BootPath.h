#pragma once
#include <string>
#include <vector>

namespace cf::game {

struct BootTarget;

// The scene a launch opens with. Every launch goes through the boot path
// (the first scene of the list, then "Starter") so that the managers that
// live across scenes exist; a scene asked for on the command line is where
// the boot path ends instead of "Menu". Asking for the first scene starts
// there, and asking for "Starter" is the plain boot path.
std::string openingScene(const std::vector<std::string>& sceneNames, const std::string& requested, BootTarget& target);

}  // namespace cf::game
