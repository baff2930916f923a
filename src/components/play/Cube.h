#pragma once
#include "platform/Binder.h"

namespace cf::game {

// One cube pattern: which of the nine cells (0 1 2 / 3 4 5 / 6 7 8, row by
// row from the top left) are there at spawn. A false cell is missing and
// waits to be filled from the pad.
struct Cube {
    bool cube0 = false, cube1 = false, cube2 = false;
    bool cube3 = false, cube4 = false, cube5 = false;
    bool cube6 = false, cube7 = false, cube8 = false;

    void fields(Binder& b) {
        b.field("cube0", cube0);
        b.field("cube1", cube1);
        b.field("cube2", cube2);
        b.field("cube3", cube3);
        b.field("cube4", cube4);
        b.field("cube5", cube5);
        b.field("cube6", cube6);
        b.field("cube7", cube7);
        b.field("cube8", cube8);
    }

    // The flag of cell `index` (false outside 0..8).
    bool cell(int index) const {
        switch (index) {
            case 0: return cube0;
            case 1: return cube1;
            case 2: return cube2;
            case 3: return cube3;
            case 4: return cube4;
            case 5: return cube5;
            case 6: return cube6;
            case 7: return cube7;
            case 8: return cube8;
            default: return false;
        }
    }
};

}  // namespace cf::game
