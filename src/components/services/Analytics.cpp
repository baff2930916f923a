#include "services/Analytics.h"

namespace cf::game {

void initialiseAnalytics(Engine&) {}
void analyticsProgressionStart(Engine&, const std::string&) {}
void analyticsProgressionComplete(Engine&, const std::string&, int) {}

}  // namespace cf::game
