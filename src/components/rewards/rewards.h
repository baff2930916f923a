#pragma once
#include <string>

#include "platform/Binder.h"

namespace cf::game {

// The reward of one day cell of the calendar, in player points.
struct rewards {
    std::string tag;  // a label for the content's reader
    int points = 0;
    bool mysteryBox = false;  // the day adds a mystery bonus

    void fields(Binder& b) {
        b.field("tag", tag);
        b.field("points", points);
        b.field("mysteryBox", mysteryBox);
    }
};

}  // namespace cf::game
