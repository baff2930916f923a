/*
 * Claims the keep-once place in awake and turns to the social kit in start; an engine without the
 * kit leaves start with nothing to do.
 */
#include "services/socialSDK.h"

#include "platform/services/SocialSdk.h"
#include "shell/KeepOnce.h"

namespace cf::game {

void socialSDK::fields(Binder& b) {
    if (shared_) b.field("created", shared_->created);
}

void socialSDK::awake() {
    shared_ = &engine().shared<socialSDKShared>();
    keepOnce<socialSDKShared>(*this);
}

void socialSDK::start() {
    SocialSdk* sdk = engine().service<SocialSdk>();
    if (!sdk) return;
    if (sdk->isInitialized()) sdk->activateApp();
    else sdk->init();
}

}  // namespace cf::game
