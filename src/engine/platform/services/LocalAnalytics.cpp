/*
 * Turns progression events and social start-up calls into JSON members and appends them to an
 * event file that both classes can share.
 */
#include "platform/services/LocalAnalytics.h"

namespace cf {

const char* statusName(ProgressionStatus status) { return status == ProgressionStatus::Start ? "start" : "complete"; }

namespace {
// Returns members without enclosing braces, so the overload with a score can add one more after
// them.
std::string progression(ProgressionStatus status, const std::string& name) {
    return "\"status\": " + jsonString(statusName(status)) + ", \"name\": " + jsonString(name);
}
}  // namespace

void LocalAnalytics::progressionEvent(ProgressionStatus status, const std::string& name) {
    file_->append(progression(status, name));
}

void LocalAnalytics::progressionEvent(ProgressionStatus status, const std::string& name, int score) {
    file_->append(progression(status, name) + ", \"score\": " + std::to_string(score));
}

void LocalSocial::activateApp() { file_->append("\"social\": \"activation\""); }

void LocalSocial::init() {
    // Only init() sets this; activateApp() writes its line and leaves the flag alone.
    initialized_ = true;
    file_->append("\"social\": \"initialise\"");
}

}  // namespace cf
