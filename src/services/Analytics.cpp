/*
 * Analytics hooks with empty bodies: calls return at once and record nothing.
 */
#include "services/Analytics.h"

namespace cf {

void initialiseAnalytics(Engine&) {}
void analyticsProgressionStart(Engine&, const std::string&) {}
void analyticsProgressionComplete(Engine&, const std::string&, int) {}

}  // namespace cf
