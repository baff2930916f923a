#pragma once
#include "platform/Math.h"

namespace cf {

// Layout of an object, in layout units of its parent's rectangle (the canvas
// is 579 units high). The pivot is the point that `anchoredPosition` places,
// measured from the anchor reference point.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 anchoredPosition{0, 0};
    Vec2 sizeDelta{100, 100};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 scale{1, 1};
    float rotation = 0;  // degrees, counter-clockwise, about the pivot
    float alpha = 1;     // multiplies the alpha of everything drawn below
};

}  // namespace cf
