#pragma once
#include <array>
#include <string>

#include "platform/Binder.h"

namespace cf::game {

// One kind of mystery box: what its effect panel shows and how long the
// bonus lasts. The run keeps them in order: points, colours, lives.
struct mysteryBoxes {
    std::string tag;
    std::array<std::string, 2> nome;  // by language index
    SpriteRef texture;
    float time = 0;  // seconds
    bool autoDestroy = false;

    void fields(Binder& b) {
        b.field("tag", tag);
        b.field("nome", nome);
        b.field("texture", texture);
        b.field("time", time);
        b.field("autoDestroy", autoDestroy);
    }
};

}  // namespace cf::game
