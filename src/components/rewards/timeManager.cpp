#include "rewards/timeManager.h"

#include "shell/KeepOnce.h"

namespace cf::game {

void timeManager::fields(Binder& b) {
    b.field("day0", day0);
    if (shared_) b.field("created", shared_->created);
}

void timeManager::methods(Methods& m) { m.method("showPanel", &timeManager::showPanel); }

void timeManager::awake() {
    shared_ = &engine().shared<timeManagerShared>();
    keepOnce<timeManagerShared>(*this);
}

}  // namespace cf::game
