#pragma once
#include <array>
#include <string>

#include "platform/Component.h"

namespace cf::game {

struct LanguagesShared {
    bool created = false;  // the keep-once flag
};

// Language indices: every translated pair holds the English text first.
inline constexpr int kEnglish = 0;
inline constexpr int kItalian = 1;

// Holds the language index for the whole launch (0 English, 1 Italian) and
// keeps it in the store under "Language". The first launch takes the
// device's language; later launches read what was stored.
class Languages : public Component {
    CF_COMPONENT(Languages)
    int currentLanguage = kEnglish;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void awake() override;

    // Sets the index and stores it at once.
    void setLanguage(int lan);
    // The first-launch rule: Italian on an Italian device, English elsewhere.
    void assignLanguage();

private:
    LanguagesShared* shared_ = nullptr;
};

// The launch's language holder (the object tagged "language"), or null in a
// scene opened on its own, where translated things keep their scene data.
Languages* languageHolder(Engine& engine);

// The one of a translated pair (a text, a clip) in a language; any index
// but Italian reads the English one.
template <class T>
const T& inLanguage(const std::array<T, 2>& pair, int language) {
    return pair[language == kItalian ? 1 : 0];
}

}  // namespace cf::game
