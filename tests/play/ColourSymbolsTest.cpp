// The colour symbols: a shape per palette colour on the cubes' cells, the
// pad marks and the colour buttons, when the player asks for them.
#include <gtest/gtest.h>

#include "PlayScene.h"
#include "platform/store/SettingsStore.h"
#include "play/colorSymbol.h"

using namespace cf;
using namespace cf::test;

namespace {

// The shape each shown symbol draws, by the colour of the piece under it.
struct Seen {
    int shown = 0, wrong = 0;
};
Seen look(PlayScene& s) {
    Seen seen;
    const auto& palette = s.gm().color;
    for (GameObject* o : s.engine.allObjects()) {
        auto* symbol = o->getComponent<colorSymbol>();
        if (!symbol || !o->activeInHierarchy()) continue;
        auto* mark = o->getComponent<Image>();
        if (!mark->enabled) continue;
        ++seen.shown;
        const Color32 under = symbol->source->color.to32();
        size_t i = 0;
        while (i < palette.size() && !(palette[i] == under)) ++i;
        if (i == palette.size() || !(mark->sprite == symbol->shapes[i])) ++seen.wrong;
    }
    return seen;
}

}  // namespace

TEST(ColourSymbols, EachColourShowsItsShapeOnlyWhenAskedFor) {
    for (const char* stored : {"", "no", "yes"}) {
        PlayScene s(3, CUBEFILL_SOURCE_CONTENT, [stored](Engine& e) {
            if (*stored) e.store().setString("symbols", stored);
        });
        const auto colours = s.gm().color;
        s.seconds(3);
        Seen seen = look(s);
        if (std::string(stored) == "yes") {
            EXPECT_GE(seen.shown, 5 + 6);  // the colour buttons and a cube's cells at least
            EXPECT_EQ(seen.wrong, 0);
        } else {
            EXPECT_EQ(seen.shown, 0) << '"' << stored << '"';
        }
        EXPECT_EQ(s.gm().color, colours);
    }
}

TEST(ColourSymbols, TheSwitchStoresYesOrNoAndTheShapesFollowAtOnce) {
    PlayScene s(3);
    s.seconds(1);
    EXPECT_EQ(look(s).shown, 0);
    setColourSymbols(s.engine, true);
    EXPECT_EQ(s.engine.store().getString("symbols"), "yes");
    s.frames(1);
    EXPECT_GE(look(s).shown, 5);
    setColourSymbols(s.engine, false);
    EXPECT_EQ(s.engine.store().getString("symbols"), "no");
    s.frames(1);
    EXPECT_EQ(look(s).shown, 0);
}
