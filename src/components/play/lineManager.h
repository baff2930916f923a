#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

namespace cf {
class Image;
}  // namespace cf

namespace cf::game {

// A controller that starts swipe segments (the run's, the tutorial's). It
// keeps a flag saying a segment is following the pointer; the segment clears
// it when the pointer lets go, so the next press starts a fresh segment
// instead of pinning the one that just went.
class SwipeOwner {
public:
    virtual ~SwipeOwner() = default;
    virtual void swipeReleased() = 0;
};

// One swipe segment on the pad: a bar from the cell where it started (pos1)
// to its free end, which follows the mouse or the first touch until it is
// pinned to the next cell. It lays itself out again every frame, in real
// time, so it follows the pointer and goes on release also while paused.
class lineManager : public Component {
    CF_COMPONENT(lineManager)

    bool useVectors = true;
    bool stopUpdate = false;
    bool useTouch = false;
    bool useMouse = false;
    ObjectRef pos1;
    ObjectRef pos2;
    Vec2 realPos2;
    ObjectRef Line;
    Ref<Image> LineImg;
    float pos1fx = 0, pos1fy = 0;
    float pos2fx = 0, pos2fy = 0;
    float deltaX = 0, deltaY = 0;
    float absDeltaX = 0, absDeltaY = 0;
    float lenght = 0;
    float rotation = 0;
    float cosx = 0;
    float rad = 0;
    float costant = 0;

    // Who made this segment; its swipe flag goes down on release.
    Ref<Component> owner;

    void fields(Binder& b) override;
    void methods(Methods& m) override;
    void start() override;
    void update() override;
    Wake nextWake() const override { return stopUpdate ? Wake::never() : Wake::now(); }

    void setPos2(ObjectRef pos);
    void setToTouch() { useTouch = true; }
    void setToMouse() { useMouse = true; }
    void setColor(Color col);
    void optimizeUpdate();
    void stop() { stopUpdate = true; }

private:
    // The free end follows the pointer; true when the pointer let go now.
    bool followPointer();
    void release();
    void layOut();
};

}  // namespace cf::game
