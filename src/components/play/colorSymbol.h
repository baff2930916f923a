#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Engine;
class Image;
}  // namespace cf

namespace cf::game {

class FillPad;

// The player's choice to see a shape on every coloured cell, pad mark and
// colour button, for players who do not tell the colours apart. Stored
// under "symbols" ("yes" or "no"; missing reads as off).
bool colourSymbolsOn(Engine& engine);
void setColourSymbols(Engine& engine, bool on);

// The shape of one coloured piece, on a child of it: the shape of the
// palette colour the piece shows (the run's or the tutorial's palette), or
// none for a colour of no palette index and for a mystery box's cells. It
// only draws over the piece; the piece's own colour is never touched.
class colorSymbol : public Component {
    CF_COMPONENT(colorSymbol)
    Ref<Image> source;              // the coloured piece
    std::vector<SpriteRef> shapes;  // by palette index

    void fields(Binder& b) override;
    void update() override;
    // Still while the mark shows what it should.
    Wake nextWake() const override;

private:
    // The palette index `source` shows, or -1.
    int paletteIndex() const;
    // The shape the mark should show; null for none.
    const SpriteRef* wantedShape() const;
    mutable Ref<FillPad> palette_;  // found on first use
};

}  // namespace cf::game
