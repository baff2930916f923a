#include "platform/ui/EventSystem.h"

#include <vector>

#include "platform/Engine.h"
#include "platform/ui/PointerHandler.h"

namespace cf {

namespace {
template <class F>
void send(GameObject* obj, F f) {
    if (!obj || !obj->activeInHierarchy()) return;
    std::vector<PointerHandler*> hs;
    for (auto& c : obj->components())
        if (auto* h = dynamic_cast<PointerHandler*>(c.get()); h && c->enabled) hs.push_back(h);
    ObjectRef alive(obj);
    for (auto* h : hs) {
        if (!alive) return;
        f(h);
    }
}
}  // namespace

GameObject* EventSystem::hit(Engine& engine, Vec2 p) {
    auto order = engine.drawOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = *it;
        if (!o->isShown()) continue;
        bool graphic = false;
        for (auto& c : o->components())
            if (c->enabled && c->hitsPointer()) graphic = true;
        if (graphic && o->screenQuad().contains(p)) return o;
    }
    return nullptr;
}

GameObject* EventSystem::handlerOf(GameObject* obj) {
    for (; obj; obj = obj->parent())
        for (auto& c : obj->components())
            if (dynamic_cast<PointerHandler*>(c.get())) return obj;
    return nullptr;
}

void EventSystem::dispatch(Engine& engine) {
    Input& in = engine.input();
    if (!engine.touchMode) {
        pointerAt(engine, in.mousePosition(), in.mouseButtonDown(), in.mouseButtonUp());
        return;
    }
    if (in.touchCount() == 0) return leave();
    // Each phase of the first touch in turn, so that a tap that began and
    // ended within one frame presses and releases like a longer one.
    const Touch& first = in.touches()[0];
    std::vector<Touch> steps = in.stepsOf(first.fingerId);
    if (steps.empty()) steps.push_back(first);  // held still: still over what it was
    for (const Touch& t : steps) {
        const bool lifted = isLifted(t.phase);
        pointerAt(engine, t.position, t.phase == TouchPhase::Began, lifted);
        // A lifted finger hovers over nothing.
        if (lifted) leave();
    }
}

void EventSystem::pointerAt(Engine& engine, Vec2 pos, bool down, bool up) {
    GameObject* target = handlerOf(hit(engine, pos));
    if (target != hovered_.get()) {
        if (GameObject* old = hovered_.get()) send(old, [](PointerHandler* p) { p->pointerExit(); });
        hovered_ = ObjectRef(target);
        if (target) send(target, [](PointerHandler* p) { p->pointerEnter(); });
    }
    if (down) {
        pressed_ = ObjectRef(target);
        if (target) send(target, [](PointerHandler* p) { p->pointerDown(); });
    }
    if (up) {
        GameObject* pressed = pressed_.get();
        if (pressed) send(pressed, [](PointerHandler* p) { p->pointerUp(); });
        if (pressed && pressed == hovered_.get()) send(pressed, [](PointerHandler* p) { p->pointerClick(); });
        pressed_.reset();
    }
}

void EventSystem::leave() {
    if (GameObject* h = hovered_.get()) send(h, [](PointerHandler* p) { p->pointerExit(); });
    hovered_.reset();
    pressed_.reset();
}

}  // namespace cf
