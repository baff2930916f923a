#include "progression/achievmentsManager.h"

#include "shell/KeepOnce.h"

namespace cf::game {

void achievmentsManager::fields(Binder& b) {
    b.field("allAchievments", allAchievments);
    b.field("points", points);
    b.field("livello", livello);
    if (shared_) b.field("created", shared_->created);
}

void achievmentsManager::awake() {
    shared_ = &engine().shared<achievmentsManagerShared>();
    keepOnce<achievmentsManagerShared>(*this);
}

}  // namespace cf::game
