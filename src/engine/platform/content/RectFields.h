#pragma once
#include "platform/Binder.h"
#include "platform/RectTransform.h"

namespace cf {

// The keys of an object's "rect" in content files and in the state dump.
inline void bindRect(Binder& b, RectTransform& r) {
    b.field("anchorMin", r.anchorMin);
    b.field("anchorMax", r.anchorMax);
    b.field("pos", r.anchoredPosition);
    b.field("size", r.sizeDelta);
    b.field("pivot", r.pivot);
    b.field("scale", r.scale);
    b.field("rotation", r.rotation);
    b.field("alpha", r.alpha);
}

}  // namespace cf
