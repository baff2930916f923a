#include "language/clipTranslator.h"

#include "language/Languages.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"
#include "platform/video/VideoPlayer.h"

namespace cf::game {

void clipTranslator::fields(Binder& b) {
    b.field("clips", clips);
    b.field("stills", stills);
}

std::string clipTranslator::validate() const {
    if (clips[0].empty() || clips[1].empty()) return "clips needs the English and the Italian clip";
    if (stills[0].empty() || stills[1].empty()) return "stills needs the English and the Italian still";
    return {};
}

void clipTranslator::awake() {
    // Without a language holder (a scene opened on its own) the object keeps
    // the clip its scene data names.
    const Languages* languages = languageHolder(engine());
    if (!languages) return;
    if (auto* player = gameObject().getComponent<VideoPlayer>())
        player->clip = inLanguage(clips, languages->currentLanguage);
    if (auto* image = gameObject().getComponent<RawImage>())
        image->texture = inLanguage(stills, languages->currentLanguage);
}

}  // namespace cf::game
