/*
 * Binds the language index for the whole launch and ties the component to an engine-shared flag.
 */
#include "language/Languages.h"

#include "shell/KeepOnce.h"

namespace cf {

void Languages::fields(Binder& b) {
    b.field("currentLanguage", currentLanguage);
    // shared_ is null until awake has run, so an earlier bind leaves the flag out.
    if (shared_) b.field("created", shared_->created);
}

void Languages::awake() {
    shared_ = &engine().shared<LanguagesShared>();
    keepOnce<LanguagesShared>(*this);
}

}  // namespace cf
