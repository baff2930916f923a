#include "platform/ui/KeyboardFocus.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/FocusScope.h"

namespace cf {

namespace {

FocusScope* scopeOn(GameObject* o) {
    auto* s = o ? o->getComponent<FocusScope>() : nullptr;
    return s && s->enabled ? s : nullptr;
}

Button* buttonOn(GameObject* o) {
    auto* b = o ? o->getComponent<Button>() : nullptr;
    return b && b->enabled ? b : nullptr;
}

bool inside(const GameObject* o, const GameObject* scope) {
    for (; o; o = o->parent())
        if (o == scope) return true;
    return false;
}

Vec2 centreOf(const GameObject* o) {
    Quad q = o->screenQuad();
    return (q.min() + q.max()) * 0.5f;
}

bool usable(GameObject* o) { return o && o->activeInHierarchy() && !o->isDestroying(); }

// Whether `a` is drawn after (over) `b`: kept objects over the scene's; in
// one tree, a parent before its children and children in their order.
bool drawnAfter(const Engine& engine, GameObject* a, GameObject* b) {
    if (a->isKept() != b->isKept()) return a->isKept();
    std::vector<GameObject*> pa, pb;  // from the root down
    for (GameObject* o = a; o; o = o->parent()) pa.insert(pa.begin(), o);
    for (GameObject* o = b; o; o = o->parent()) pb.insert(pb.begin(), o);
    size_t i = 0;
    while (i < pa.size() && i < pb.size() && pa[i] == pb[i]) ++i;
    if (i == pa.size()) return false;  // `a` holds `b`, or is it
    if (i == pb.size()) return true;   // `b` holds `a`
    if (i > 0) return pa[i]->siblingIndex() > pb[i]->siblingIndex();
    const auto roots = engine.roots();
    return std::find(roots.begin(), roots.end(), pa[0]) > std::find(roots.begin(), roots.end(), pb[0]);
}

}  // namespace

GameObject* KeyboardFocus::frontScope(Engine& engine) const {
    GameObject* front = nullptr;
    for (FocusScope* s : open_) {
        GameObject* o = &s->gameObject();
        if (s->enabled && usable(o) && (!front || drawnAfter(engine, o, front))) front = o;
    }
    return front;
}

void KeyboardFocus::scopeOpened(FocusScope* scope) {
    if (std::find(open_.begin(), open_.end(), scope) == open_.end()) open_.push_back(scope);
}

void KeyboardFocus::scopeClosed(FocusScope* scope) { std::erase(open_, scope); }

std::vector<GameObject*> KeyboardFocus::buttonsOf(Engine& engine, GameObject* scope) {
    struct Placed {
        GameObject* obj;
        Vec2 centre;
        float height;
    };
    std::vector<Placed> found;
    for (GameObject* o : engine.drawOrder()) {
        if (scope && !inside(o, scope)) continue;
        Button* b = buttonOn(o);
        if (!b || !b->takesClick()) continue;
        Quad q = o->screenQuad();
        found.push_back({o, (q.min() + q.max()) * 0.5f, q.max().y - q.min().y});
    }
    // Rows from the top: a button whose centre lies within half a row's
    // height of the row's first joins it; each row reads from the left.
    std::stable_sort(found.begin(), found.end(),
                     [](const Placed& a, const Placed& b) { return a.centre.y > b.centre.y; });
    std::vector<GameObject*> out;
    for (size_t row = 0; row < found.size();) {
        size_t end = row + 1;
        while (end < found.size() && found[row].centre.y - found[end].centre.y <= found[row].height / 2) ++end;
        std::stable_sort(found.begin() + long(row), found.begin() + long(end),
                         [](const Placed& a, const Placed& b) { return a.centre.x < b.centre.x; });
        for (size_t i = row; i < end; ++i) out.push_back(found[i].obj);
        row = end;
    }
    return out;
}

std::optional<Quad> KeyboardFocus::ring() const {
    if (!ringShown() || !usable(focused_.get())) return std::nullopt;
    return focused_->screenQuad();
}

float KeyboardFocus::ringAlpha() const {
    const GameObject* button = focused_.get();
    return button ? std::clamp(button->effectiveAlpha(), 0.f, 1.f) : 0.f;
}

void KeyboardFocus::focus(GameObject* button) {
    focused_ = ObjectRef(button);
    shown_ = true;
}

void KeyboardFocus::enter(GameObject* scope) {
    if (FocusScope* old = scopeOn(scope_.get())) old->remembered = focused_;
    else if (wholeScene_) sceneRemembered_ = focused_;
    scope_ = ObjectRef(scope);
    wholeScene_ = scope == nullptr;
    FocusScope* s = scopeOn(scope);
    if (!s) {
        focused_ = sceneRemembered_;
        return;
    }
    // A scope that has just opened starts on its main button; one that is
    // uncovered again goes back to where the focus was in it.
    GameObject* back = s->remembered.get();
    if (s->opened || !usable(back) || !inside(back, scope)) {
        focused_ = s->firstSelected;
        if (s->opened && focused_) shown_ = true;
    } else {
        focused_ = s->remembered;
    }
    s->opened = false;
}

void KeyboardFocus::step(Engine& engine) {
    GameObject* scope = frontScope(engine);
    FocusScope* s = scopeOn(scope);
    if (scope != scope_.get() || (!scope && !wholeScene_) || (s && s->opened)) enter(scope);
    // A hidden or removed button loses the focus; one that is only fading in
    // or not interactable keeps it, and takes no press.
    if (GameObject* f = focused_.get(); f && (!usable(f) || (scope && !inside(f, scope)) || !buttonOn(f)))
        focused_.reset();

    if (s && s->modal && !focused_ && usable(s->firstSelected.get()) && buttonOn(s->firstSelected.get()) &&
        buttonOn(s->firstSelected.get())->takesClick()) {
        focused_ = s->firstSelected;
        shown_ = true;
    }

    Input& in = engine.input();
    if (in.mouseButtonDown() || (in.touchCount() > 0 && in.touches()[0].phase == TouchPhase::Began)) shown_ = false;
    navigate(engine, scope);
    if (in.getKeyDown("return") || in.getKeyDown("enter") || in.getKeyDown("space")) {
        shown_ = true;
        submit();
    }
    if (s && in.getKeyDown("escape")) {
        if (Button* cancel = buttonOn(s->cancelButton.get()); cancel && inside(&cancel->gameObject(), scope)) {
            if (cancel->takesClick()) {
                cancel->flashPressed();
                cancel->click();
            }
            // Escape belongs to the scope even before its button shows.
            in.swallowKey("escape");
        }
    }
    if (s && s->modal) in.swallowPresses();
}

void KeyboardFocus::navigate(Engine& engine, GameObject* scope) {
    const Input& in = engine.input();
    const bool tab = in.getKeyDown("tab");
    Vec2 dir;
    if (in.getKeyDown("up")) dir = {0, 1};
    else if (in.getKeyDown("down")) dir = {0, -1};
    else if (in.getKeyDown("left")) dir = {-1, 0};
    else if (in.getKeyDown("right")) dir = {1, 0};
    if (!tab && dir.x == 0 && dir.y == 0) return;
    // The first key after the pointer was used shows where the focus is.
    const bool wasShown = ringShown();
    shown_ = true;
    GameObject* current = focused_.get();
    if (current && !wasShown) return;

    auto buttons = buttonsOf(engine, scope);
    if (buttons.empty()) return;
    auto at = std::find(buttons.begin(), buttons.end(), current);
    if (tab) {
        // A shift that went down this frame counts even when it is already up
        // again: a chord sent in one burst (a remote desktop, a key-sending tool)
        // lands whole within one frame.
        auto shift = [&in](const char* k) { return in.getKey(k) || in.getKeyDown(k); };
        const bool back = shift("left shift") || shift("right shift");
        const long n = long(buttons.size());
        long i = at == buttons.end() ? (back ? n - 1 : 0) : ((at - buttons.begin()) + (back ? n - 1 : 1)) % n;
        focused_ = ObjectRef(buttons[size_t(i)]);
        return;
    }
    if (at == buttons.end()) {
        focused_ = ObjectRef(buttons.front());
        return;
    }
    // The nearest button that way, a step aside counting double.
    const Vec2 from = centreOf(current);
    GameObject* best = nullptr;
    float bestScore = 0;
    for (GameObject* b : buttons) {
        if (b == current) continue;
        const Vec2 d = centreOf(b) - from;
        const float ahead = d.x * dir.x + d.y * dir.y;
        if (ahead <= 0.5f) continue;
        const float aside = std::fabs(d.x * dir.y - d.y * dir.x);
        const float score = ahead * ahead + 4 * aside * aside;
        if (!best || score < bestScore) {
            best = b;
            bestScore = score;
        }
    }
    if (best) focused_ = ObjectRef(best);
}

void KeyboardFocus::submit() {
    Button* b = buttonOn(focused_.get());
    if (!b || !b->takesClick()) return;
    b->flashPressed();
    b->click();
}

}  // namespace cf
