#pragma once
#include <string>

namespace cf {
class Engine;
}  // namespace cf

namespace cf::game {

// The progression events a run sends to the analytics service. The service
// is not wired in yet; these are the calls, and they do nothing for now
// (its outcomes are ignored anyway).
void initialiseAnalytics(Engine& engine);
void analyticsProgressionStart(Engine& engine, const std::string& name);
void analyticsProgressionComplete(Engine& engine, const std::string& name, int score);

}  // namespace cf::game
