#include "platform/ui/Button.h"

#include "platform/Engine.h"

namespace cf {

void runAction(Component& self, const Action& a) {
    GameObject* target = a.target ? a.target.get() : &self.gameObject();
    if (!target) {
        self.engine().log(self.gameObject().path() + ": action " + a.method + " has no target");
        return;
    }
    if (!a.component.empty()) {
        Component* c = target->getComponent(a.component);
        if (!c) {
            self.engine().log(self.gameObject().path() + ": " + target->path() + " has no " + a.component);
            return;
        }
        c->call(a.method, a.arg);
        return;
    }
    for (auto& c : target->components())
        if (c->hasMethod(a.method)) {
            c->call(a.method, a.arg);
            return;
        }
    self.engine().log(self.gameObject().path() + ": nothing on " + target->path() + " has " + a.method);
}

void Button::click() {
    auto actions = onClick;  // an action may replace the list
    ObjectRef alive(&gameObject());
    for (auto& a : actions) {
        if (!alive) return;
        runAction(*this, a);
    }
}

void PointerEvents::run(const std::vector<Action>& list) {
    auto actions = list;
    ObjectRef alive(&gameObject());
    for (auto& a : actions) {
        if (!alive) return;
        runAction(*this, a);
    }
}

}  // namespace cf
