// The UI keeps the game's own shape in any window: the screen is the
// largest 9:16 one inside it.
#include <gtest/gtest.h>

#include "app/LaunchOptions.h"

using namespace cf;

TEST(ScreenInWindow, KeepsTheDesignsShapeWhateverTheWindow) {
    struct Case {
        int w, h, screenW, screenH;
    };
    for (Case c : {Case{540, 960, 540, 960},
                   {1080, 1920, 1080, 1920},
                   {1280, 720, 405, 720},
                   {600, 1000, 563, 1000},
                   {540, 1200, 540, 960},
                   {64, 64, 36, 64}}) {
        const Screen s = screenInWindow(c.w, c.h);
        EXPECT_EQ(s.width, c.screenW) << c.w << "x" << c.h;
        EXPECT_EQ(s.height, c.screenH) << c.w << "x" << c.h;
    }
}
