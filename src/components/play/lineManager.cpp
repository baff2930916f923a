#include "play/lineManager.h"

#include <cmath>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/ui/Graphic.h"

namespace cf::game {

namespace {
constexpr float kRadToDeg = 57.29578f;
constexpr float kThickness = 4.8f;  // layout units
// A pinned segment keeps following its cells this long, then freezes.
constexpr float kFreezeAfter = 0.3f;
}  // namespace

void lineManager::fields(Binder& b) {
    b.field("useVectors", useVectors);
    b.field("stopUpdate", stopUpdate);
    b.field("useTouch", useTouch);
    b.field("useMouse", useMouse);
    b.field("pos1", pos1);
    b.field("pos2", pos2);
    b.field("realPos2", realPos2);
    b.field("Line", Line);
    b.field("LineImg", LineImg);
    b.field("pos1fx", pos1fx);
    b.field("pos1fy", pos1fy);
    b.field("pos2fx", pos2fx);
    b.field("pos2fy", pos2fy);
    b.field("deltaX", deltaX);
    b.field("deltaY", deltaY);
    b.field("absDeltaX", absDeltaX);
    b.field("absDeltaY", absDeltaY);
    b.field("lenght", lenght);
    b.field("rotation", rotation);
    b.field("cosx", cosx);
    b.field("rad", rad);
    b.field("costant", costant);
}

void lineManager::methods(Methods& m) {
    m.method("stop", &lineManager::stop);
    m.method("setToTouch", &lineManager::setToTouch);
    m.method("setToMouse", &lineManager::setToMouse);
}

void lineManager::start() { costant = kCanvasHeight / float(engine().screen().height); }

void lineManager::setPos2(ObjectRef pos) {
    if (pos) realPos2 = pos->position();
    useTouch = false;
    useMouse = false;
}

void lineManager::setColor(Color col) {
    if (LineImg) LineImg->color = col;
}

void lineManager::optimizeUpdate() { invoke("stop", kFreezeAfter); }

void lineManager::update() {
    if (stopUpdate) return;
    // The rest of this frame still lays the segment out; it goes at the end
    // of the frame.
    if (followPointer()) release();
    layOut();
}

bool lineManager::followPointer() {
    const Input& in = engine().input();
    if (useTouch) {
        if (in.touchCount() == 0) return false;
        const Touch& t = in.touches()[0];
        realPos2 = t.position;
        // A cancelled touch leaves the segment where it is. The end may have
        // come after a begin in this same frame (a quick tap).
        return in.touchEnded(t.fingerId);
    }
    if (useMouse) {
        realPos2 = in.mousePosition();
        return in.mouseButtonUp();
    }
    return false;
}

void lineManager::release() {
    if (auto* o = dynamic_cast<SwipeOwner*>(owner.get())) o->swipeReleased();
    engine().destroy(&gameObject());
}

void lineManager::layOut() {
    if (!pos1) return;
    const Vec2 fixedEnd = pos1->position();
    if (Line) Line->setPosition(fixedEnd);
    if (!useVectors && pos2) realPos2 = pos2->position();

    pos1fx = fixedEnd.x;
    pos1fy = fixedEnd.y;
    pos2fx = realPos2.x;
    pos2fy = realPos2.y;
    deltaX = pos2fx - pos1fx;
    deltaY = pos2fy - pos1fy;
    absDeltaX = std::fabs(deltaX);
    absDeltaY = std::fabs(deltaY);
    lenght = std::sqrt(deltaX * deltaX + deltaY * deltaY);
    // At zero length the angle is immaterial; keep it finite.
    cosx = lenght > 0 ? deltaX / lenght : 1.f;
    rad = std::acos(std::fmax(-1.f, std::fmin(1.f, cosx)));
    rotation = deltaY < 0 ? -rad * kRadToDeg : rad * kRadToDeg;

    if (Line) {
        Line->transform.rotation = rotation;
        Line->setSize({lenght * costant, kThickness});
    }
}

}  // namespace cf::game
