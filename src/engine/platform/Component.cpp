/*
 * Lets components be called by method name and passes their delayed calls and sequences to the
 * engine's scheduler. call() and hasMethod() both run the component's own methods() over a Methods
 * object, which reports whether the name was found. Everything here but bindAction() goes through
 * object_, directly or by engine(), so the component must be attached to an object first.
 */
#include "platform/Component.h"

#include "platform/Engine.h"
#include "platform/Scheduler.h"

namespace cf {

Engine& Component::engine() const { return object_->engine(); }
RectTransform& Component::rect() const { return object_->transform; }

bool Component::call(const std::string& method, const Arg& arg) {
    Methods m(method, arg);
    m.setTarget(this);
    methods(m);
    if (!m.found()) {
        engine().log(std::string(typeName()) + " on " + object_->path() +
                     (m.badArgument() ? ": wrong argument for " : ": no method ") + method);
    }
    return m.found();
}

bool Component::hasMethod(const std::string& method) {
    Arg none;
    Methods m(method, none);
    m.setTarget(this);
    // Set before methods() runs, since this only asks whether the name exists.
    m.probeOnly();
    methods(m);
    return m.found();
}

void Component::invoke(const std::string& method, float delay) { engine().scheduler_->invoke(this, method, delay); }
void Component::cancelInvoke(const std::string& method) { engine().scheduler_->cancelInvoke(this, method); }
bool Component::isInvoking(const std::string& method) const { return engine().scheduler_->isInvoking(this, method); }
void Component::startSequence(Sequence s) { engine().scheduler_->startSequence(this, std::move(s)); }
void Component::stopAllSequences() { engine().scheduler_->stopSequences(this); }

void bindAction(Binder& b, Action& a) {
    // These names are the keys an action's record is bound under.
    b.field("target", a.target);
    b.field("component", a.component);
    b.field("method", a.method);
    b.field("arg", a.arg);
}

}  // namespace cf
