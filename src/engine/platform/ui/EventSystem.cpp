/*
 * Finds the object under the pointer and sends it enter, exit, down, up and click. dispatch()
 * feeds one or more positions to pointerAt(), which asks target() what lies there and then updates
 * the hovered and pressed objects. target() reuses its last answer until the pointer or the layout
 * moves. Handlers may destroy objects, so those remembered between events are held as ObjectRef.
 */
#include "platform/ui/EventSystem.h"

#include <cstring>
#include <vector>

#include "platform/Engine.h"
#include "platform/ui/PointerHandler.h"

namespace cf {

namespace {
template <class F>
void send(GameObject* obj, F f) {
    if (!obj || !obj->activeInHierarchy()) return;
    // Gathered first so that no handler runs while the component list is being walked; `alive`
    // then ends the round if a handler destroys the object.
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
    const auto& targets = engine.passes().pointerTargets();
    // Searched from the end, so where two targets overlap the later one wins.
    for (auto it = targets.rbegin(); it != targets.rend(); ++it)
        if ((*it)->isShown() && (*it)->screenQuad().contains(p)) return *it;
    return nullptr;
}

bool EventSystem::layoutChanged(Engine& engine) {
    if (!engine.passes().pointerFlagsHold()) engine.orderChanged();
    const PassLists& lists = engine.passes();
    const Screen& screen = engine.screen();
    bool changed =
        lists.version() != seenVersion_ || screen.width != seenScreen_.width || screen.height != seenScreen_.height;
    const auto& layout = lists.pointerLayout();
    if (changed) {
        seenVersion_ = lists.version();
        seenScreen_ = screen;
        // Rebuilt in the list's order with one entry per object, because the comparison below
        // pairs the two by index and relies on equal lengths while the version stands.
        seenLayout_.clear();
        for (GameObject* o : layout) seenLayout_.push_back(o->transform);
        return true;
    }
    // The same objects as before: compare where each one is placed.
    for (size_t i = 0; i < layout.size(); ++i)
        if (std::memcmp(&layout[i]->transform, &seenLayout_[i], sizeof(RectTransform)) != 0) {
            // The loop carries on after the first difference so that every moved entry is brought
            // up to date now; otherwise a second moved object would report a change again on the
            // next call.
            seenLayout_[i] = layout[i]->transform;
            changed = true;
        }
    return changed;
}

GameObject* EventSystem::target(Engine& engine, Vec2 pos) {
    // Where neither the pointer nor anything it can hit has moved, the
    // object under it is the one found before.
    const bool moved = !known_ || pos.x != lastPosition_.x || pos.y != lastPosition_.y;
    // layoutChanged() must stay on the left: it also records the layout it saw, and behind a true
    // `moved` it would be skipped.
    if (layoutChanged(engine) || moved) {
        lastTarget_ = ObjectRef(handlerOf(hit(engine, pos)));
        lastPosition_ = pos;
        known_ = true;
    }
    return lastTarget_.get();
}

// A disabled handler still ends the climb, though send() then passes it over, so the event does
// not go on to a parent.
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
    GameObject* target = this->target(engine, pos);
    if (target != hovered_.get()) {
        if (GameObject* old = hovered_.get()) send(old, [](PointerHandler* p) { p->pointerExit(); });
        // Stored before pointerEnter is sent, so handlers that ask hovered() already get the new
        // object.
        hovered_ = ObjectRef(target);
        if (target) send(target, [](PointerHandler* p) { p->pointerEnter(); });
    }
    if (down) {
        pressed_ = ObjectRef(target);
        if (target) send(target, [](PointerHandler* p) { p->pointerDown(); });
    }
    // The release goes to the object that was pressed, even if the pointer has left it, so that it
    // can end its held state. A click also needs the pointer to be over that same object: pressing
    // A and letting go over B gives A an up and neither a click.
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
