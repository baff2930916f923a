// The screen fitted into windows of other shapes, and window positions mapped
// back onto it, as the window shows the canvas's picture.
#include <gtest/gtest.h>

#include "platform/sdl/Letterbox.h"

using namespace cf;

TEST(Letterbox, FitsTheScreenBetweenBarsAndMapsThePointerBack) {
    struct Case {
        const char* what;
        int windowW, windowH;
        SDL_Rect area;
        Sint32 wx, wy, sx, sy;  // a window position and where it lies on the 540x960 screen
    };
    const Case cases[] = {
        {"the screen's own size", 540, 960, {0, 0, 540, 960}, 10, 20, 10, 20},
        {"twice as large", 1080, 1920, {0, 0, 1080, 1920}, 1079, 1919, 539, 959},
        {"a wide window: bars left and right", 800, 600, {231, 0, 338, 600}, 231, 300, 0, 480},
        {"on the left bar", 800, 600, {231, 0, 338, 600}, 100, 300, -210, 480},
        {"a tall window: bars above and below", 540, 1200, {0, 120, 540, 960}, 270, 119, 270, -1},
    };
    for (const Case& c : cases) {
        const Letterbox box = Letterbox::fit(c.windowW, c.windowH, 540, 960);
        EXPECT_EQ(box.area.x, c.area.x) << c.what;
        EXPECT_EQ(box.area.y, c.area.y) << c.what;
        EXPECT_EQ(box.area.w, c.area.w) << c.what;
        EXPECT_EQ(box.area.h, c.area.h) << c.what;
        Sint32 x = c.wx, y = c.wy;
        box.toScreen(x, y);
        EXPECT_EQ(x, c.sx) << c.what;
        EXPECT_EQ(y, c.sy) << c.what;
    }
    // A finger in the middle of a wide window is in the middle of the screen;
    // one on a bar lies outside 0..1, which the input then drops.
    const Letterbox wide = Letterbox::fit(800, 600, 540, 960);
    float fx = 0.5f, fy = 0.5f;
    wide.toScreenNormal(fx, fy, 800, 600);
    EXPECT_NEAR(fx, 0.5f, 0.01f);
    EXPECT_NEAR(fy, 0.5f, 0.01f);
    fx = 0.1f;
    wide.toScreenNormal(fx, fy, 800, 600);
    EXPECT_LT(fx, 0.f);
}
