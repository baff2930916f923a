/*
 * Keeps the first analytics object of a launch across scenes and starts the service from start(),
 * which does not look at the flag awake set through keepOnce.
 */
#include "services/analytics_manager.h"

#include "services/Analytics.h"
#include "shell/KeepOnce.h"

namespace cf::game {

void analytics_manager::fields(Binder& b) {
    if (shared_) b.field("created", shared_->created);
}

void analytics_manager::awake() {
    shared_ = &engine().shared<analytics_managerShared>();
    keepOnce<analytics_managerShared>(*this);
}

void analytics_manager::start() { initialiseAnalytics(engine()); }

}  // namespace cf::game
