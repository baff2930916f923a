// The keyboard's way through any screen: reading order, arrows, the
// front-most focus scope and its main button, presses only where a click
// would be taken; and the states a button shows.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/KeyboardFocus.h"

using namespace cf;

namespace {

constexpr double kFrame = 1.0 / 60;

// Notes which button pressed it.
class Pressed : public Component {
    CF_COMPONENT(Pressed)
    std::vector<std::string> by;
    void methods(Methods& m) override { m.method("hit", &Pressed::hit); }
    void hit(std::string name) { by.push_back(std::move(name)); }
};

// A screen of buttons:     Top
//                       Left  Right
//                         Bottom
//                          Off      (not interactable)
// and a closed confirmation panel with Confirm and Cancel, Cancel its main
// button.
class FocusScreen : public ::testing::Test, public FrameHook {
protected:
    Engine engine;
    Pressed* pressed = nullptr;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;

    FocusScreen() {
        engine.screen() = {540, 960};
        pressed = engine.createObject("Log")->addComponent<Pressed>();
        canvas = engine.createObject("Canvas");
        canvas->transform.anchorMin = {0, 0};
        canvas->transform.anchorMax = {1, 1};
        canvas->setSize({0, 0});
        button(canvas, "Top", {0, 150});
        button(canvas, "Left", {-80, 0});
        button(canvas, "Right", {80, 0});
        button(canvas, "Bottom", {0, -150});
        button(canvas, "Off", {0, -220})->interactable = false;
        panel = engine.createObject("Panel", canvas);
        panel->setSize({300, 200});
        panel->addComponent<Image>();
        button(panel, "Confirm", {-60, 0});
        button(panel, "Cancel", {60, 0});
        panel->addComponent<FocusScope>()->firstSelected = ObjectRef(panel->find("Cancel"));
        panel->setActive(false);
        engine.setFrameHook(this);
        frame();
    }

    Button* button(GameObject* parent, const std::string& name, Vec2 at) {
        GameObject* o = engine.createObject(name, parent);
        o->transform.anchoredPosition = at;
        o->setSize({60, 30});
        o->addComponent<Image>();
        auto* b = o->addComponent<Button>();
        b->onClick.push_back({ObjectRef(&pressed->gameObject()), "Pressed", "hit", name});
        return b;
    }

    void frame(std::function<void(Input&)> feed = {}) {
        feed_ = std::move(feed);
        engine.frame(kFrame);
    }
    // Keys go down in one frame and up in the next.
    void keys(std::vector<std::string> names) {
        frame([names](Input& in) {
            for (auto& k : names) in.keyDown(k);
        });
        frame([names](Input& in) {
            for (auto& k : names) in.keyUp(k);
        });
    }
    std::string focused() {
        GameObject* f = engine.keyboardFocus().focused();
        return f ? f->name : "";
    }
    std::vector<std::string> tabThrough(int n, std::vector<std::string> with = {"tab"}) {
        std::vector<std::string> seen;
        for (int i = 0; i < n; ++i) {
            keys(with);
            seen.push_back(focused());
        }
        return seen;
    }
    void afterInput(Engine& e) override {
        if (auto feed = std::exchange(feed_, nullptr)) feed(e.input());
    }

private:
    std::function<void(Input&)> feed_;
};

using Names = std::vector<std::string>;

}  // namespace

TEST_F(FocusScreen, TabAndShiftTabStepThroughTheTakingButtonsInReadingOrder) {
    EXPECT_EQ(focused(), "");  // no scope, no main button: no focus yet
    EXPECT_EQ(tabThrough(5), (Names{"Top", "Left", "Right", "Bottom", "Top"}));
    EXPECT_EQ(tabThrough(2, {"left shift", "tab"}), (Names{"Bottom", "Right"}));
    keys({"return"});
    keys({"space"});
    keys({"enter"});
    EXPECT_EQ(pressed->by, (Names{"Right", "Right", "Right"}));
}

TEST_F(FocusScreen, ShiftTabSentInOneBurstStillStepsBack) {
    tabThrough(2);
    ASSERT_EQ(focused(), "Left");
    // Shift down, Tab down and up, Shift up, all before the frame reads them.
    frame([](Input& in) {
        in.keyDown("left shift");
        in.keyDown("tab");
        in.keyUp("tab");
        in.keyUp("left shift");
    });
    EXPECT_EQ(focused(), "Top");
    frame();
    keys({"tab"});  // the shift is gone by now: forward again
    EXPECT_EQ(focused(), "Left");
}

TEST_F(FocusScreen, ArrowsMoveToTheNearestButtonThatWay) {
    keys({"down"});  // nothing focused: the first in reading order
    EXPECT_EQ(focused(), "Top");
    struct Step {
        const char* key;
        const char* to;
    };
    for (Step s : {Step{"down", "Left"},
                   {"right", "Right"},
                   {"right", "Right"},
                   {"down", "Bottom"},
                   {"down", "Bottom"},
                   {"up", "Left"},
                   {"up", "Top"}}) {
        keys({s.key});
        EXPECT_EQ(focused(), s.to) << "after " << s.key;
    }
}

TEST_F(FocusScreen, AnOpenPanelHoldsTheFocusOnItsMainButtonAndGivesItBackWhenItCloses) {
    tabThrough(3);
    ASSERT_EQ(focused(), "Right");
    panel->setActive(true);
    frame();
    EXPECT_EQ(focused(), "Cancel");
    EXPECT_TRUE(engine.keyboardFocus().ringShown());
    // Only the panel's own buttons are reachable.
    EXPECT_EQ(tabThrough(3), (Names{"Confirm", "Cancel", "Confirm"}));
    EXPECT_EQ(tabThrough(2, {"up"}), (Names{"Confirm", "Confirm"}));
    panel->setActive(false);
    frame();
    EXPECT_EQ(focused(), "Right");
    // Opened again, it starts on its main button again.
    panel->setActive(true);
    frame();
    EXPECT_EQ(focused(), "Cancel");
    keys({"return"});
    EXPECT_EQ(pressed->by, (Names{"Cancel"}));
}

TEST_F(FocusScreen, APressIsTakenOnlyWhereAClickWouldBe) {
    panel->setActive(true);
    panel->transform.alpha = 0;  // about to fade in
    frame();
    ASSERT_EQ(focused(), "Cancel");
    keys({"return"});
    EXPECT_TRUE(pressed->by.empty());
    // Its ring fades in with the panel rather than standing out on it.
    EXPECT_EQ(engine.keyboardFocus().ringAlpha(), 0.f);
    panel->transform.alpha = 0.4f;
    EXPECT_FLOAT_EQ(engine.keyboardFocus().ringAlpha(), 0.4f);
    panel->transform.alpha = 1;
    panel->find("Cancel")->getComponent<Button>()->interactable = false;
    keys({"return"});
    EXPECT_TRUE(pressed->by.empty());
    panel->find("Cancel")->getComponent<Button>()->interactable = true;
    keys({"space"});
    EXPECT_EQ(pressed->by, (Names{"Cancel"}));
    // A hidden button loses the focus.
    panel->find("Cancel")->setActive(false);
    frame();
    EXPECT_EQ(focused(), "");
}

TEST_F(FocusScreen, ThePointerHidesTheRingAndTheNextKeyOnlyShowsItAgain) {
    tabThrough(2);
    ASSERT_EQ(focused(), "Left");
    frame([](Input& in) { in.mousePress(); });
    frame([](Input& in) { in.mouseRelease(); });
    EXPECT_FALSE(engine.keyboardFocus().ringShown());
    EXPECT_FALSE(engine.keyboardFocus().ring());
    keys({"tab"});
    EXPECT_EQ(focused(), "Left");
    EXPECT_TRUE(engine.keyboardFocus().ringShown());
    keys({"tab"});
    EXPECT_EQ(focused(), "Right");
}

TEST_F(FocusScreen, ButtonsShowTheirStateInTheirGraphicsTint) {
    GameObject* left = engine.findByPath("Canvas/Left");
    auto* b = left->getComponent<Button>();
    auto* img = left->getComponent<Image>();
    const Quad q = left->screenQuad();
    const Vec2 over = (q.min() + q.max()) * 0.5f;
    auto settle = [&] {
        for (int i = 0; i < 8; ++i) frame();  // longer than the 0.1 s fade
    };
    EXPECT_EQ(b->state(), Button::State::Normal);
    frame([&](Input& in) { in.mouseMove(over); });
    settle();
    EXPECT_EQ(b->state(), Button::State::Highlighted);
    EXPECT_EQ(img->tint, b->colors.highlightedColor);
    // At its state's colour only input moves it on; away from it, it needs
    // frames to get there.
    EXPECT_TRUE(b->nextWake().isNever());
    img->tint = Color(0, 0, 0, 1);
    EXPECT_TRUE(b->nextWake().isDue(engine.time().unscaledTime));
    settle();
    EXPECT_TRUE(b->nextWake().isNever());
    frame([](Input& in) { in.mousePress(); });
    settle();
    EXPECT_EQ(b->state(), Button::State::Pressed);
    EXPECT_EQ(img->tint, b->colors.pressedColor);
    frame([](Input& in) { in.mouseRelease(); });
    frame([](Input& in) { in.mouseMove({1, 1}); });
    keys({"tab"});
    keys({"tab"});
    settle();
    ASSERT_EQ(focused(), "Left");
    EXPECT_EQ(b->state(), Button::State::Selected);
    EXPECT_EQ(img->tint, b->colors.selectedColor);
    b->interactable = false;
    settle();
    EXPECT_EQ(b->state(), Button::State::Disabled);
    EXPECT_EQ(img->tint, b->colors.disabledColor);
    // The content's own colour is left alone; only the drawn one changes.
    EXPECT_EQ(img->color, Color(1, 1, 1, 1));
    EXPECT_EQ(img->drawColor(), b->colors.disabledColor);
}

TEST_F(FocusScreen, OfTwoOpenPanelsTheOneDrawnOnTopHoldsTheFocus) {
    // A second panel, drawn after the first (a later sibling).
    GameObject* front = engine.createObject("Front", canvas);
    front->setSize({200, 100});
    button(front, "Ok", {0, 0});
    front->addComponent<FocusScope>()->firstSelected = ObjectRef(front->find("Ok"));
    panel->setActive(true);
    frame();
    EXPECT_EQ(focused(), "Ok");
    EXPECT_EQ(tabThrough(2), (Names{"Ok", "Ok"}));
    // The one under it moved on top: it takes the focus, on its main button.
    panel->setSiblingIndex(int(canvas->children().size()) - 1);
    panel->setActive(false);
    panel->setActive(true);
    frame();
    EXPECT_EQ(focused(), "Cancel");
    front->setActive(false);
    frame();
    EXPECT_EQ(focused(), "Cancel");
}
