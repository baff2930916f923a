#pragma once
#include "platform/Component.h"

namespace cf::game {

// Purely visual touches that scenes carry on labels and images. Nothing in
// the game reads them; the renderer draws the plain graphic, so their
// settings are kept for the content and the state dump only.

// Bends a label's line of text along an arc; 0 keeps it straight.
class curvedText : public Component {
    CF_COMPONENT(curvedText)
    float radius = 0;  // layout units
    void fields(Binder& b) override { b.field("radius", radius); }
};

// A tint running from `color1` to `color2` across the graphic.
class LinearGradient : public Component {
public:
    Color color1{1, 1, 1, 1};
    Color color2{1, 1, 1, 1};
    float angle = 0;  // degrees; 0 runs left to right
    void fields(Binder& b) override {
        b.field("color1", color1);
        b.field("color2", color2);
        b.field("angle", angle);
    }
};

// A tint with one colour per corner.
class CornersGradient : public Component {
public:
    Color topLeft{1, 1, 1, 1};
    Color topRight{1, 1, 1, 1};
    Color bottomRight{1, 1, 1, 1};
    Color bottomLeft{1, 1, 1, 1};
    void fields(Binder& b) override {
        b.field("topLeft", topLeft);
        b.field("topRight", topRight);
        b.field("bottomRight", bottomRight);
        b.field("bottomLeft", bottomLeft);
    }
};

class UIGradient : public LinearGradient {
    CF_COMPONENT(UIGradient)
};
class UITextGradient : public LinearGradient {
    CF_COMPONENT(UITextGradient)
};
class UICornersGradient : public CornersGradient {
    CF_COMPONENT(UICornersGradient)
};
class UITextCornersGradient : public CornersGradient {
    CF_COMPONENT(UITextCornersGradient)
};

// Asks for the graphic to be redrawn every frame; every graphic already is.
class SetDirty : public Component {
    CF_COMPONENT(SetDirty)
};

}  // namespace cf::game
