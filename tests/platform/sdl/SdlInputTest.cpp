// SDL events as the game reads them: key names, pointer positions from the
// bottom left, touches with phases, and the mouse standing in for a finger.
#include <gtest/gtest.h>

#include "platform/KeyNames.h"
#include "platform/sdl/SdlInput.h"

using namespace cf;

TEST(KeyNames, KeysAreNamedByPositionAsTheGameAsksForThem) {
    struct Case {
        SDL_Scancode key;
        const char* name;
    };
    // clang-format off
    const Case cases[] = {
        {SDL_SCANCODE_Q, "q"},          {SDL_SCANCODE_W, "w"},           {SDL_SCANCODE_C, "c"},
        {SDL_SCANCODE_P, "p"},          {SDL_SCANCODE_1, "1"},           {SDL_SCANCODE_5, "5"},
        {SDL_SCANCODE_ESCAPE, "escape"}, {SDL_SCANCODE_SPACE, "space"},  {SDL_SCANCODE_RETURN, "return"},
        {SDL_SCANCODE_BACKSPACE, "backspace"}, {SDL_SCANCODE_TAB, "tab"}, {SDL_SCANCODE_F1, "f1"},
        {SDL_SCANCODE_F12, "f12"},      {SDL_SCANCODE_UP, "up"},         {SDL_SCANCODE_LEFT, "left"},
        {SDL_SCANCODE_LSHIFT, "left shift"}, {SDL_SCANCODE_RCTRL, "right ctrl"}, {SDL_SCANCODE_PAGEUP, "page up"},
        {SDL_SCANCODE_PAGEDOWN, "page down"}, {SDL_SCANCODE_KP_1, "[1]"}, {SDL_SCANCODE_KP_PLUS, "[+]"},
        {SDL_SCANCODE_KP_ENTER, "enter"}, {SDL_SCANCODE_AC_BACK, "escape"}, {SDL_SCANCODE_SEMICOLON, ";"},
    };
    // clang-format on
    for (const auto& c : cases) EXPECT_EQ(keyName(c.key), c.name) << "scancode " << c.key;
    EXPECT_EQ(keyName(SDL_SCANCODE_AUDIOPLAY), "");
    // Every name in the table comes back from its own position.
    for (const KeyName& k : keyTable()) EXPECT_EQ(keyNameAt(keyNamed(k.name)->position), k.name);
}

TEST(KeyNames, ScriptsHoldModifiersWithAKeyAsShiftPlusTab) {
    using Keys = std::vector<std::string>;
    EXPECT_EQ(keysOfChord("tab"), (Keys{"tab"}));
    EXPECT_EQ(keysOfChord("[+]"), (Keys{"[+]"}));
    EXPECT_EQ(keysOfChord("shift+tab"), (Keys{"left shift", "tab"}));
    EXPECT_EQ(keysOfChord("ctrl+shift+[+]"), (Keys{"left ctrl", "left shift", "[+]"}));
    for (const char* bad : {"shift+", "+tab", "shift+qq", "meta+tab", "tab+shift", "Tab"})
        EXPECT_TRUE(keysOfChord(bad).empty()) << bad;
}

namespace {
// What a US layout prints: letters and digits, and the key's own name for
// the rest.
SDL_Keycode us(SDL_Scancode s) {
    if (s >= SDL_SCANCODE_A && s <= SDL_SCANCODE_Z) return SDLK_a + (s - SDL_SCANCODE_A);
    if (s >= SDL_SCANCODE_1 && s <= SDL_SCANCODE_9) return SDLK_1 + (s - SDL_SCANCODE_1);
    if (s == SDL_SCANCODE_M) return SDLK_m;
    return SDL_SCANCODE_TO_KEYCODE(s);
}
// What AZERTY (French) and QWERTZ (German) print on the keys the game uses;
// every other key prints what a US layout does.
SDL_Keycode azerty(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_Q: return SDLK_a;
        case SDL_SCANCODE_W: return SDLK_z;
        case SDL_SCANCODE_A: return SDLK_q;
        case SDL_SCANCODE_Z: return SDLK_w;
        case SDL_SCANCODE_SEMICOLON: return SDLK_m;
        case SDL_SCANCODE_M: return SDLK_COMMA;
        case SDL_SCANCODE_1: return SDLK_AMPERSAND;
        case SDL_SCANCODE_3: return SDLK_QUOTEDBL;
        default: return us(s);
    }
}
SDL_Keycode qwertz(SDL_Scancode s) {
    switch (s) {
        case SDL_SCANCODE_Y: return SDLK_z;
        case SDL_SCANCODE_Z: return SDLK_y;
        default: return us(s);
    }
}
}  // namespace

TEST(KeyNames, TheGridKeysStayAGridOnOtherLayoutsAndShowWhatTheyPrint) {
    // The pad's keys, row by row as the cells: what each layout prints there.
    const char* usKeys[] = {"q", "w", "e", "a", "s", "d", "z", "x", "c"};
    const char* fr[] = {"a", "z", "e", "q", "s", "d", "w", "x", "c"};
    const char* de[] = {"q", "w", "e", "a", "s", "d", "y", "x", "c"};
    for (int cell = 0; cell < 9; ++cell) {
        const KeyName* k = keyNamed(usKeys[cell]);
        ASSERT_NE(k, nullptr) << usKeys[cell];
        // Whatever the layout, the position is what the game reads.
        EXPECT_EQ(keyName(SDL_Scancode(k->position)), usKeys[cell]);
        EXPECT_EQ(keyLabel(usKeys[cell], azerty), fr[cell]) << "cell " << cell;
        EXPECT_EQ(keyLabel(usKeys[cell], qwertz), de[cell]) << "cell " << cell;
    }
    EXPECT_EQ(keyLabel("1", azerty), "&");
    EXPECT_EQ(keyLabel("3", azerty), "\"");
    EXPECT_EQ(keyLabel("escape", azerty), "escape");
    EXPECT_EQ(keyLabel("no such key", azerty), "no such key");
}

TEST(PointerPositions, SdlPixelsBecomeScreenPixelsFromTheBottomLeft) {
    const Screen s{540, 960};
    struct Case {
        int x, y;
        Vec2 expect;
    };
    const Case cases[] = {
        {0, 0, {0.5f, 959.5f}},      // top left pixel
        {539, 959, {539.5f, 0.5f}},  // bottom right pixel
        {270, 480, {270.5f, 479.5f}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(mouseToScreen(c.x, c.y, s), c.expect) << c.x << "," << c.y;
        EXPECT_TRUE(mouseOnScreen(c.x, c.y, s));
    }
    EXPECT_FALSE(mouseOnScreen(-1, 10, s));
    EXPECT_FALSE(mouseOnScreen(540, 10, s));

    ASSERT_TRUE(fingerToScreen(0.25f, 0.75f, s));
    EXPECT_EQ(*fingerToScreen(0.25f, 0.75f, s), Vec2(135, 240));
    // On the letterbox bars SDL pins touches to the edge, or beyond it.
    for (auto [x, y] : {std::pair{0.f, 0.5f}, {1.f, 0.5f}, {-0.2f, 0.5f}, {0.5f, 1.3f}})
        EXPECT_FALSE(fingerToScreen(x, y, s)) << x << "," << y;
}

namespace {

class SdlEvents : public ::testing::Test {
protected:
    Engine engine;
    SdlInput input;
    SdlInput::Request last = SdlInput::Request::None;

    void send(SDL_Event ev) { last = input.handle(ev, engine); }
    // A key at a position, printing `printed` (what a US layout prints
    // there unless given).
    void key(SDL_Scancode k, bool down, Uint16 mod = 0, bool repeat = false, SDL_Keycode printed = SDLK_UNKNOWN) {
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.keysym.scancode = k;
        ev.key.keysym.sym = printed != SDLK_UNKNOWN ? printed : us(k);
        ev.key.keysym.mod = mod;
        ev.key.repeat = repeat;
        send(ev);
    }
    void button(bool down, int x, int y, Uint32 which = 0, Uint8 b = SDL_BUTTON_LEFT) {
        SDL_Event ev{};
        ev.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        ev.button.button = b;
        ev.button.x = x;
        ev.button.y = y;
        ev.button.which = which;
        send(ev);
    }
    void motion(int x, int y, Uint32 which = 0) {
        SDL_Event ev{};
        ev.type = SDL_MOUSEMOTION;
        ev.motion.x = x;
        ev.motion.y = y;
        ev.motion.which = which;
        send(ev);
    }
    void finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event ev{};
        ev.type = type;
        ev.tfinger.touchId = 1;
        ev.tfinger.fingerId = id;
        ev.tfinger.x = x;
        ev.tfinger.y = y;
        send(ev);
    }
    void nextFrame() { engine.input().beginFrame(); }
    const Input& in() { return engine.input(); }
};

}  // namespace

TEST_F(SdlEvents, KeysGoDownAndUpOnceAndRepeatsAreIgnored) {
    key(SDL_SCANCODE_Q, true);
    EXPECT_TRUE(in().getKeyDown("q"));
    nextFrame();
    key(SDL_SCANCODE_Q, true, 0, true);
    EXPECT_FALSE(in().getKeyDown("q"));
    EXPECT_TRUE(in().getKey("q"));
    key(SDL_SCANCODE_Q, false);
    EXPECT_TRUE(in().getKeyUp("q"));
    EXPECT_FALSE(in().getKey("q"));
}

TEST_F(SdlEvents, FullscreenKeysGoToTheWindowNotTheGame) {
    key(SDL_SCANCODE_F11, true);
    EXPECT_EQ(last, SdlInput::Request::ToggleFullscreen);
    EXPECT_FALSE(in().getKeyDown("f11"));
    key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
    EXPECT_EQ(last, SdlInput::Request::ToggleFullscreen);
    EXPECT_FALSE(in().getKeyDown("return"));
    key(SDL_SCANCODE_RETURN, true);
    EXPECT_EQ(last, SdlInput::Request::None);
    EXPECT_TRUE(in().getKeyDown("return"));
}

TEST_F(SdlEvents, TheMouseButtonAndPositionReachTheMousePath) {
    motion(100, 900);
    EXPECT_EQ(in().mousePosition(), Vec2(100.5f, 59.5f));
    button(true, 100, 900);
    EXPECT_TRUE(in().mouseButtonDown());
    EXPECT_EQ(in().touchCount(), 0);
    nextFrame();
    button(true, 100, 900, 0, SDL_BUTTON_RIGHT);  // only the primary button counts
    button(false, 100, 900);
    EXPECT_TRUE(in().mouseButtonUp());
    // A press on the bars beside the screen is not a press on the game.
    nextFrame();
    button(true, -30, 500);
    EXPECT_FALSE(in().mouseButtonDown());
    EXPECT_EQ(in().mousePosition(), Vec2(0, 459.5f));
}

TEST_F(SdlEvents, InTouchModeTheMouseIsTheFirstFinger) {
    engine.touchMode = true;
    button(true, 10, 950);
    ASSERT_EQ(in().touchCount(), 1);
    EXPECT_EQ(in().touches()[0].fingerId, 0);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in().touches()[0].position, Vec2(10.5f, 9.5f));
    EXPECT_FALSE(in().mouseButtonDown());
    nextFrame();
    motion(20, 940);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::Moved);
    EXPECT_EQ(in().touches()[0].position, Vec2(20.5f, 19.5f));
    nextFrame();
    button(false, 20, 940);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::Ended);
    nextFrame();
    EXPECT_EQ(in().touchCount(), 0);
    // Moving with the button up is no touch.
    motion(30, 930);
    EXPECT_EQ(in().touchCount(), 0);
}

TEST_F(SdlEvents, InTouchModeMouseEventsMadeUpFromTouchesAreDropped) {
    engine.touchMode = true;
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    button(true, 270, 480, SDL_TOUCH_MOUSEID);
    EXPECT_EQ(in().touchCount(), 1);
    EXPECT_FALSE(in().mouseButtonDown());
}

TEST_F(SdlEvents, FingersBecomeTouchesWithSmallIdsAndPhases) {
    finger(SDL_FINGERDOWN, 9001, 0.5f, 0.25f);
    finger(SDL_FINGERDOWN, 42, 0.1f, 0.9f);
    finger(SDL_FINGERDOWN, 5, 0.f, 0.5f);  // on the bars: ignored, and so are its moves
    finger(SDL_FINGERMOTION, 5, 0.3f, 0.5f);
    ASSERT_EQ(in().touchCount(), 2);
    EXPECT_EQ(in().touches()[0].fingerId, 0);
    EXPECT_EQ(in().touches()[0].position, Vec2(270, 720));
    EXPECT_EQ(in().touches()[1].fingerId, 1);
    nextFrame();
    finger(SDL_FINGERUP, 9001, 0.5f, 0.25f);
    EXPECT_EQ(in().touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in().touches()[1].phase, TouchPhase::Stationary);
    nextFrame();
    // The freed id is given to the next finger down.
    finger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    ASSERT_EQ(in().touchCount(), 2);
    EXPECT_EQ(in().touches()[1].fingerId, 0);
    // A finger sliding onto the bars stays at the screen's edge.
    finger(SDL_FINGERMOTION, 3, 1.f, 0.5f);
    EXPECT_EQ(in().touches()[1].position, Vec2(540, 480));
}

TEST_F(SdlEvents, ClosingTheWindowQuits) {
    SDL_Event ev{};
    ev.type = SDL_QUIT;
    send(ev);
    EXPECT_TRUE(engine.quitRequested());
}
