/*
 * Puts a shape over a coloured piece according to the colour it shows, when the player's setting
 * asks for it. The setting is read from the store once and then kept in engine-wide state. Both
 * update and nextWake compare the child's image with wantedShape, so the mark is written only when
 * it is behind, and the component can sleep otherwise.
 */
#include "play/colorSymbol.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Graphic.h"
#include "play/FillPad.h"

namespace cf::game {

namespace {
constexpr const char* kKey = "symbols";
// A mystery box's cells carry their own "?" and no colour of the palette.
constexpr const char* kMysterySprite = "images/mystery_cell.png";

struct colourSymbolsShared {
    bool read = false;
    bool on = false;
};
}  // namespace

bool colourSymbolsOn(Engine& engine) {
    auto& s = engine.shared<colourSymbolsShared>();
    if (!s.read) {
        s.on = engine.store().getString(kKey) == "yes";
        s.read = true;
    }
    return s.on;
}

void setColourSymbols(Engine& engine, bool on) {
    auto& s = engine.shared<colourSymbolsShared>();
    // Counts as the first read, so colourSymbolsOn does not go to the store afterwards.
    s.read = true;
    s.on = on;
    engine.store().setString(kKey, on ? "yes" : "no");
}

void colorSymbol::fields(Binder& b) {
    b.field("source", source);
    b.field("shapes", shapes);
}

int colorSymbol::paletteIndex() const {
    if (!source || source->sprite.path == kMysterySprite) return -1;
    if (!palette_) {
        // A failed search is not remembered, so the next call tries again.
        GameObject* manager = engine().findWithTag("manager");
        palette_ = manager ? manager->getComponent<FillPad>() : nullptr;
        if (!palette_) return -1;
    }
    const Color32 shown = source->color.to32();
    // With equal palette entries the lowest index wins.
    for (size_t i = 0; i < palette_->color.size(); ++i)
        if (palette_->color[i] == shown) return int(i);
    return -1;
}

const SpriteRef* colorSymbol::wantedShape() const {
    const int index = colourSymbolsOn(engine()) ? paletteIndex() : -1;
    return index >= 0 && size_t(index) < shapes.size() ? &shapes[size_t(index)] : nullptr;
}

void colorSymbol::update() {
    auto* mark = gameObject().getComponent<Image>();
    if (!mark) return;
    const SpriteRef* shape = wantedShape();
    if (mark->enabled != (shape != nullptr)) mark->enabled = shape != nullptr;
    if (shape && !(mark->sprite == *shape)) mark->sprite = *shape;
}

Wake colorSymbol::nextWake() const {
    const auto* mark = gameObject().getComponent<Image>();
    if (!mark) return Wake::never();
    const SpriteRef* shape = wantedShape();
    // True in exactly the cases where update would write to the mark, so the two tests must change
    // together.
    const bool behind = mark->enabled != (shape != nullptr) || (shape && !(mark->sprite == *shape));
    return behind ? Wake::now() : Wake::never();
}

}  // namespace cf::game
