/*
 * Places children and checks their places with the same walk, stack(), so the two cannot disagree.
 * With heights 20 and 30 and spacing 5, three children get y 0, -25 and -60.
 */
#include "platform/ui/VerticalLayout.h"

#include "platform/GameObject.h"

namespace cf {

template <class Place>
void VerticalLayout::stack(Place place) const {
    float y = 0;
    for (GameObject* child : gameObject().children()) {
        if (!child->activeSelf() || child->isDestroying()) continue;
        place(*child, -y);
        y += child->size().y + spacing;
    }
}

void VerticalLayout::arrange() {
    stack([](GameObject& child, float y) { child.transform.anchoredPosition.y = y; });
}

// Exact comparison works because arrange() stored the very values this walk computes again.
Wake VerticalLayout::nextWake() const {
    bool placed = true;
    stack([&placed](const GameObject& child, float y) { placed = placed && child.transform.anchoredPosition.y == y; });
    return placed ? Wake::never() : Wake::now();
}

}  // namespace cf
