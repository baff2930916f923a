// Pointer events under a pointer that stands still while what lies under it
// changes: the object found before must not be kept when the layout moved.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerHandler.h"

using namespace cf;

namespace {

using Log = std::vector<std::string>;

// Both squares write to one shared log, so it records the order of events across objects, such as
// A's exit before B's enter.
class Hover : public Component, public PointerHandler {
    CF_COMPONENT(Hover)
    Log* log = nullptr;
    void pointerEnter() override { log->push_back(gameObject().name + ".enter"); }
    void pointerExit() override { log->push_back(gameObject().name + ".exit"); }
};

constexpr double kFrame = 1.0 / 60.0;

// A 100x100 unit square at the bottom left of the canvas, with an image and
// a handler.
GameObject* square(Engine& e, const std::string& name, Log& log, float x) {
    GameObject* o = e.createObject(name);
    // With anchors and pivot all at the bottom left, anchoredPosition is the square's own lower
    // left corner: x = 200 covers 200 to 300.
    o->transform.anchorMin = o->transform.anchorMax = {0, 0};
    o->transform.pivot = {0, 0};
    o->transform.anchoredPosition = {x, 0};
    o->addComponent<Image>();
    // The handlers use log without a check, so it has to be set before the first frame can send an
    // event.
    o->addComponent<Hover>()->log = &log;
    return o;
}

// Screen pixels of a point in canvas units.
Vec2 at(const Engine& e, float x, float y) { return Vec2{x, y} * e.screen().pixelsPerUnit(); }

}  // namespace

TEST(EventSystem, AStillPointerFollowsWhatMovesOrChangesUnderIt) {
    Engine e;
    Log log;
    GameObject* a = square(e, "A", log, 0);
    GameObject* b = square(e, "B", log, 200);
    // The pointer moves only this once. (50, 50) lies inside A (0 to 100) and outside B (200 to
    // 300); every later event must come from a change to the scene.
    e.input().mouseMove(at(e, 50, 50));
    e.frame(kFrame);
    EXPECT_EQ(log, (Log{"A.enter"}));

    struct Step {
        const char* what;
        std::function<void()> change;
        Log expected;
    };
    // The steps build on each other: each starts from the scene and the hovered object the one
    // before left, so their order matters.
    const std::vector<Step> steps = {
        {"B slides under the pointer, on top of A",
         [&] {
             // B now covers 20 to 120 and so takes in x = 50; created after A, it is also drawn
             // over it.
             b->transform.anchoredPosition = {20, 0};
         },
         {"A.exit", "B.enter"}},
        {"B's image stops taking the pointer",
         [&] { b->getComponent<Image>()->raycastTarget = false; },
         {"B.exit", "A.enter"}},
        {"it takes the pointer again", [&] { b->getComponent<Image>()->raycastTarget = true; }, {"A.exit", "B.enter"}},
        {"A is drawn after B", [&] { a->setSiblingIndex(1); }, {"B.exit", "A.enter"}},
        {"A's image is disabled", [&] { a->getComponent<Image>()->enabled = false; }, {"A.exit", "B.enter"}},
        {"the parent of B moves it away",
         [&] {
             GameObject* holder = e.createObject("Holder");
             holder->transform.anchorMin = holder->transform.anchorMax = {0, 0};
             holder->transform.pivot = {0, 0};
             b->setParent(holder);
             // This frame settles the new parent, and the clear after it drops whatever that
             // logged, so only the holder's move counts. That puts B at 300 + 20 = 320, and A, its
             // image still disabled, gets no enter.
             e.frame(kFrame);
             log.clear();
             holder->transform.anchoredPosition = {300, 0};
         },
         {"B.exit"}},
        {"the screen widens and takes the right-anchored A away",
         [&] {
             a->getComponent<Image>()->enabled = true;
             a->transform.anchorMin = a->transform.anchorMax = {1, 0};
             a->transform.anchoredPosition = {-300, 0};
             // A comes back under the pointer in this frame, and its enter is cleared away. After
             // that only the screen's width changes, not A's own transform.
             e.frame(kFrame);
             log.clear();
             e.screen().width = 960;
         },
         {"A.exit"}},
    };
    for (const Step& s : steps) {
        log.clear();
        s.change();
        e.frame(kFrame);
        EXPECT_EQ(log, s.expected) << s.what;
    }
}
