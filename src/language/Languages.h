#pragma once
#include "platform/Component.h"

namespace cf {

struct LanguagesShared {
    bool created = false;  // the keep-once flag
};

// Holds the language index for the whole launch (0 English, 1 Italian).
// Choosing and storing it is the language chooser's work.
class Languages : public Component {
    CF_COMPONENT(Languages)
    int currentLanguage = 0;

    void fields(Binder& b) override;
    void awake() override;

private:
    LanguagesShared* shared_ = nullptr;
};

}  // namespace cf
