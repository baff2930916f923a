#pragma once
#include "platform/Component.h"

namespace cf {

// Something drawn on the object's rectangle with a tint.
class Graphic : public Component {
public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;
    // A second tint that the UI lays over `color` (a button's hover, press
    // and disabled states); not content, and not in the dump.
    Color tint{1, 1, 1, 1};
    bool hitsPointer() const override { return raycastTarget; }
    // What is drawn: the colour under the UI's tint.
    Color drawColor() const { return {color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a}; }

protected:
    void bindGraphic(Binder& b) {
        b.field("color", color);
        b.field("raycastTarget", raycastTarget);
    }
};

// A sprite (or a plain rectangle without one), tinted by `color`.
class Image : public Graphic {
    CF_COMPONENT(Image)
    SpriteRef sprite;
    // A plain fill of part of the rectangle, 0..1 from the left (bars).
    float fillAmount = 1;
    bool preserveAspect = false;
    void fields(Binder& b) override {
        bindGraphic(b);
        b.field("sprite", sprite);
        b.field("fillAmount", fillAmount);
        b.field("preserveAspect", preserveAspect);
    }
};

// A texture (a video frame, a picture made at run time).
class RawImage : public Graphic {
    CF_COMPONENT(RawImage)
    TextureRef texture;
    // A texture made at run time (the video player's output), by name.
    std::string liveTexture;
    void fields(Binder& b) override {
        bindGraphic(b);
        b.field("texture", texture);
        b.field("liveTexture", liveTexture);
    }
};

class Label : public Graphic {
    CF_COMPONENT(Label)
    Label() { raycastTarget = false; }
    std::string text;
    float fontSize = 16;               // layout units
    std::string alignment = "center";  // "left", "center", "right"
    bool bold = false;
    bool wrap = true;
    void fields(Binder& b) override {
        bindGraphic(b);
        b.field("text", text);
        b.field("fontSize", fontSize);
        b.field("alignment", alignment);
        b.field("bold", bold);
        b.field("wrap", wrap);
    }
};

// A bar from 0 to 1 drawn as a fill over a background.
class ProgressBar : public Graphic {
    CF_COMPONENT(ProgressBar)
    float value = 0;
    Color fillColor{1, 1, 1, 1};
    void fields(Binder& b) override {
        bindGraphic(b);
        b.field("value", value);
        b.field("fillColor", fillColor);
    }
};

}  // namespace cf
