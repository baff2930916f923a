#include "platform/ui/VerticalLayout.h"

#include "platform/GameObject.h"

namespace cf {

void VerticalLayout::arrange() {
    float y = 0;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf() || child->isDestroying()) continue;
        child->transform.anchoredPosition.y = -y;
        y += child->size().y + spacing;
    }
}

}  // namespace cf
