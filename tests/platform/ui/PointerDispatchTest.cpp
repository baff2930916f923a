// Pointer events on a scene built in code: which button takes a click, and
// a touch that begins and ends within one frame.
#include <gtest/gtest.h>

#include <functional>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

using namespace cf;

namespace {

constexpr double kFrame = 1.0 / 60;

// Counts the pointer events its object gets.
class Tally : public Component, public PointerHandler {
    CF_COMPONENT(Tally)
    int downs = 0, ups = 0, clicks = 0, pressed = 0;
    void pointerDown() override { ++downs; }
    void pointerUp() override { ++ups; }
    void pointerClick() override { ++clicks; }
    void methods(Methods& m) override { m.method("pressed", &Tally::press); }
    void press() { ++pressed; }
};

// Feeds the input of the next frame where a device would.
class Feed : public FrameHook {
public:
    std::function<void(Input&)> next;
    void afterInput(Engine& e) override {
        if (next) next(e.input());
        next = nullptr;
    }
};

// A cell with its own handler, and over it a panel holding a button whose
// click counts on the cell.
struct PanelOverCell {
    Engine engine;
    Feed feed;
    GameObject* cell;
    GameObject* panel;
    Button* button;
    Tally* tally;
    explicit PanelOverCell(bool touch = false) {
        engine.touchMode = touch;
        engine.setFrameHook(&feed);
        cell = engine.createObject("Cell");
        cell->addComponent<Image>();
        tally = cell->addComponent<Tally>();
        panel = engine.createObject("Panel");
        GameObject* b = engine.createObject("Button", panel);
        b->addComponent<Image>();
        button = b->addComponent<Button>();
        button->onClick.push_back({ObjectRef(cell), "Tally", "pressed", {}});
    }
    Vec2 centre() const { return Vec2(float(engine.screen().width), float(engine.screen().height)) * 0.5f; }
    void frame(std::function<void(Input&)> input = {}) {
        feed.next = std::move(input);
        engine.frame(kFrame);
    }
    void mouseClick() {
        frame([this](Input& in) {
            in.mouseMove(centre());
            in.mousePress();
        });
        frame([](Input& in) { in.mouseRelease(); });
    }
};

}  // namespace

TEST(TakesClicks, OnlyAShownEnabledInteractableButton) {
    struct Case {
        const char* what;
        std::function<void(PanelOverCell&)> change;
        bool takes;
    };
    const Case cases[] = {
        {"as built", [](PanelOverCell&) {}, true},
        {"panel faded out", [](PanelOverCell& f) { f.panel->transform.alpha = 0; }, false},
        {"panel all but faded out", [](PanelOverCell& f) { f.panel->transform.alpha = 0.001f; }, false},
        {"panel faintly shown", [](PanelOverCell& f) { f.panel->transform.alpha = 0.05f; }, true},
        {"panel inactive", [](PanelOverCell& f) { f.panel->setActive(false); }, false},
        {"not interactable", [](PanelOverCell& f) { f.button->interactable = false; }, false},
        {"component disabled", [](PanelOverCell& f) { f.button->enabled = false; }, false},
        {"being destroyed", [](PanelOverCell& f) { f.engine.destroy(f.panel); }, false},
        // A clear tint is a hit area, not a hidden button.
        {"clear tint", [](PanelOverCell& f) { f.button->gameObject().getComponent<Image>()->color.a = 0; }, true},
    };
    for (const Case& c : cases) {
        PanelOverCell f;
        c.change(f);
        EXPECT_EQ(f.button->takesClick(), c.takes) << c.what;
    }
}

TEST(PointerDispatch, AFadedOutPanelLetsTheClickThroughToWhatLiesBelow) {
    PanelOverCell f;
    f.panel->transform.alpha = 0;
    f.mouseClick();
    EXPECT_EQ(f.tally->pressed, 0) << "the hidden button ran its action";
    EXPECT_EQ(f.tally->clicks, 1);

    f.panel->transform.alpha = 1;
    f.mouseClick();
    EXPECT_EQ(f.tally->pressed, 1);
    EXPECT_EQ(f.tally->clicks, 1);
}

TEST(PointerDispatch, ATouchWithinOneFramePressesAndReleasesLikeALongerOne) {
    PanelOverCell f(true);
    f.panel->setActive(false);
    f.frame([&f](Input& in) {
        in.touchBegin(0, f.centre());
        in.touchEnd(0);
    });
    EXPECT_EQ(f.tally->downs, 1);
    EXPECT_EQ(f.tally->ups, 1);
    EXPECT_EQ(f.tally->clicks, 1);
    f.frame();
    EXPECT_TRUE(f.engine.input().touches().empty());

    // A button too.
    f.panel->setActive(true);
    f.frame([&f](Input& in) {
        in.touchBegin(0, f.centre());
        in.touchEnd(0);
    });
    EXPECT_EQ(f.tally->pressed, 1);
}

TEST(PointerDispatch, EachStepOfATouchLandsWhereItWas) {
    PanelOverCell f(true);
    f.panel->setActive(false);
    // Begins off the cell, slides onto it and lifts there, all in one frame:
    // no press on the cell, so no click.
    f.frame([&f](Input& in) {
        in.touchBegin(0, {5, 5});
        in.touchMove(0, f.centre());
        in.touchEnd(0);
    });
    EXPECT_EQ(f.tally->downs, 0);
    EXPECT_EQ(f.tally->ups, 0);
    EXPECT_EQ(f.tally->clicks, 0);
    const auto& steps = f.engine.input().touchSteps();
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].phase, TouchPhase::Began);
    EXPECT_EQ(steps[1].phase, TouchPhase::Moved);
    EXPECT_EQ(steps[2].phase, TouchPhase::Ended);
    EXPECT_EQ(steps[2].position, f.centre());
}
