#pragma once
#include <string>

namespace cf {
class Engine;
}  // namespace cf

namespace cf::game {

// The progression events a run sends to the analytics service (the
// platform's; its outcomes are ignored).
void initialiseAnalytics(Engine& engine);
void analyticsProgressionStart(Engine& engine, const std::string& name);
void analyticsProgressionComplete(Engine& engine, const std::string& name, int score);

}  // namespace cf::game
