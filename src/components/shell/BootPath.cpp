#include "shell/BootPath.h"

#include "shell/KeepOnce.h"

namespace cf::game {

std::string openingScene(const std::vector<std::string>& sceneNames, const std::string& requested, BootTarget& target) {
    if (sceneNames.empty()) return requested;
    const std::string& first = sceneNames.front();
    if (requested.empty() || requested == first) return first;
    // "Starter" going on to "Starter" would never reach a scene to play.
    if (requested != "Starter") target.scene = requested;
    return first;
}

}  // namespace cf::game
