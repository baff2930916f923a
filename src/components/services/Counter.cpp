#include "services/Counter.h"

#include "shell/KeepOnce.h"

namespace cf::game {

void Counter::fields(Binder& b) {
    if (shared_) b.field("created", shared_->created);
}

void Counter::awake() {
    shared_ = &engine().shared<CounterShared>();
    keepOnce<CounterShared>(*this);
}

}  // namespace cf::game
