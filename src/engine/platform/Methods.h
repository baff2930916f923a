/*
 * Finds a component method by its text name and calls it with a loosely typed argument. A
 * component passes its methods one by one to `method`; the first whose name matches and whose
 * parameter can take the argument is called, and later ones are skipped. The caller sets the
 * target, or asks for a probe, before that, and reads `found` and `badArgument` afterwards.
 */
#pragma once
#include <string>
#include <type_traits>
#include <variant>

#include "platform/Binder.h"

namespace cf {

// Components list the methods that can be reached by name (delayed calls,
// button and pointer bindings, animation events). The visitor calls the one
// whose name matches, converting the argument where that is lossless.
class Methods {
public:
    Methods(const std::string& name, const Arg& arg) : name_(name), arg_(arg) {}

    template <class C>
    void method(const char* name, void (C::*fn)()) {
        if (!matches(name)) return;
        (self<C>()->*fn)();
        found_ = true;
    }
    template <class C, class A>
    void method(const char* name, void (C::*fn)(A)) {
        using P = std::remove_cvref_t<A>;
        if (!matches(name)) return;
        P value{};
        // A refused argument leaves `found_` false, so a later method listed under the same name
        // still gets its chance; both flags can then end up true.
        if (!convert(value)) {
            badArgument_ = true;
            return;
        }
        (self<C>()->*fn)(value);
        found_ = true;
    }

    bool found() const { return found_; }
    bool badArgument() const { return badArgument_; }
    void setTarget(Component* c) { target_ = c; }
    // When only asking whether a method exists.
    void probeOnly() { probe_ = true; }

private:
    bool matches(const char* name) {
        if (found_ || name_ != name) return false;
        // A probe records the match but answers false, so the callers return before they touch the
        // argument or the target, which may then be null.
        if (probe_) {
            found_ = true;
            return false;
        }
        return true;
    }
    template <class C>
    C* self() {
        // The cast is unchecked: the target must really be a C, or the call is undefined.
        return static_cast<C*>(target_);
    }  // C derives from Component

    // A missing argument (monostate) becomes the type's zero value: 0, false or an empty string.
    // An int 3 reaches a float method as 3.0, but a float is refused by an int method, and a bool
    // method takes no int.
    template <class P>
    bool convert(P& out) {
        if constexpr (std::is_same_v<P, int>) {
            if (auto* i = std::get_if<int>(&arg_)) return out = *i, true;
            if (std::holds_alternative<std::monostate>(arg_)) return out = 0, true;
        } else if constexpr (std::is_same_v<P, float>) {
            if (auto* f = std::get_if<float>(&arg_)) return out = *f, true;
            if (auto* i = std::get_if<int>(&arg_)) return out = float(*i), true;
            if (std::holds_alternative<std::monostate>(arg_)) return out = 0, true;
        } else if constexpr (std::is_same_v<P, std::string>) {
            if (auto* s = std::get_if<std::string>(&arg_)) return out = *s, true;
            if (std::holds_alternative<std::monostate>(arg_)) return out = "", true;
        } else if constexpr (std::is_same_v<P, bool>) {
            if (auto* b = std::get_if<bool>(&arg_)) return out = *b, true;
            if (std::holds_alternative<std::monostate>(arg_)) return out = false, true;
        } else {
            // The condition depends on P, so it fails only when a method with an unsupported
            // parameter type is listed.
            static_assert(sizeof(P) == 0, "methods reachable by name take int, float, string or bool");
        }
        return false;
    }

    // Both are references, so the name and argument must outlive this visitor.
    const std::string& name_;
    const Arg& arg_;
    Component* target_ = nullptr;
    bool found_ = false;
    bool badArgument_ = false;
    bool probe_ = false;
};

}  // namespace cf
