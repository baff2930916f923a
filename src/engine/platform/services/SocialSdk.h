#pragma once

namespace cf {

// The social kit's start-up: initialised once, or told of each activation.
class SocialSdk {
public:
    virtual ~SocialSdk() = default;
    virtual bool isInitialized() const = 0;
    virtual void activateApp() = 0;
    virtual void init() = 0;
};

}  // namespace cf
