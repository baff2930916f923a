#include "services/playServices.h"

#include "shell/KeepOnce.h"

namespace cf::game {

void playServices::fields(Binder& b) {
    if (shared_) b.field("created", shared_->created);
}

void playServices::awake() {
    shared_ = &engine().shared<playServicesShared>();
    keepOnce<playServicesShared>(*this);
    connect();
}

void playServices::showLeaderBoard(Engine&) {}
void playServices::uploadScore(Engine&, int) {}

}  // namespace cf::game
