#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Image;
}  // namespace cf

namespace cf::game {

class gameManager;

// The perfect panel. Its animation tints `holder` through setColor and hides
// the panel through AFTER_ANIMATION when it ends.
class animation_perfect : public Component {
    CF_COMPONENT(animation_perfect)
    Ref<gameManager> GameManager;
    Ref<Image> holder;
    std::vector<Color> colore;

    void fields(Binder& b) override;
    void methods(Methods& m) override;

    void setColor(int rand);
    void AFTER_ANIMATION();
};

}  // namespace cf::game
