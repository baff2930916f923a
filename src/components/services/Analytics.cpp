#include "services/Analytics.h"

#include "platform/Engine.h"
#include "platform/services/AnalyticsService.h"

namespace cf::game {

// A launch without the service (a bare test engine) sends nothing, as a
// service that failed would: the outcomes are ignored either way.
void initialiseAnalytics(Engine& engine) {
    if (auto* a = engine.service<AnalyticsService>()) a->initialize();
}

void analyticsProgressionStart(Engine& engine, const std::string& name) {
    if (auto* a = engine.service<AnalyticsService>()) a->progressionEvent(ProgressionStatus::Start, name);
}

void analyticsProgressionComplete(Engine& engine, const std::string& name, int score) {
    if (auto* a = engine.service<AnalyticsService>()) a->progressionEvent(ProgressionStatus::Complete, name, score);
}

}  // namespace cf::game
