#pragma once
#include <string>

#include "platform/Binder.h"

namespace cf::game {

// One entry of the level table. The player leaves this level on reaching
// `puntiRichiesti` player points (a running total); the level bar spans
// `range` points below it.
struct levels {
    std::string tag;  // a label for the content's reader
    int puntiRichiesti = 0;
    int range = 0;

    void fields(Binder& b) {
        b.field("tag", tag);
        b.field("puntiRichiesti", puntiRichiesti);
        b.field("range", range);
    }
};

}  // namespace cf::game
