#pragma once
#include <string>
#include <type_traits>
#include <typeinfo>

#include "platform/Binder.h"
#include "platform/Methods.h"
#include "platform/Sequence.h"
#include "platform/Wake.h"

namespace cf {

class Component;
class Engine;
class GameObject;
struct RectTransform;

// The per-frame moments a component class overrides: the engine calls a
// component only in the passes it takes part in.
enum Moment : unsigned {
    kFixedUpdateMoment = 1u << 0,
    kUpdateMoment = 1u << 1,
    kAnimatorStepMoment = 1u << 2,
    kHitsPointerMoment = 1u << 3,  // a graphic the pointer may hit
    kApplicationMoment = 1u << 4,  // focus and minimise changes
    kAllMoments = (1u << 5) - 1,
};

// The class a member pointer belongs to.
template <class M>
struct MemberClass;
template <class C, class F>
struct MemberClass<F C::*> {
    using type = C;
};

// `Member` is `&T::moment`: its class is Component unless T or a base
// between overrides it.
template <class Member>
constexpr unsigned momentIf(unsigned moment) {
    return std::is_same_v<typename MemberClass<Member>::type, Component> ? 0u : moment;
}

// Declares a component's type name, used by content files, the dump and
// component references, and the moments it takes part in. Leaves the class
// body public, as fields are.
#define CF_COMPONENT(T) CF_COMPONENT_NAMED(T, #T)
// The same for a class whose content name differs from its C++ name.
#define CF_COMPONENT_NAMED(T, name)                                                         \
public:                                                                                     \
    static constexpr const char* TypeName = name;                                           \
    const char* typeName() const override { return TypeName; }                              \
    unsigned moments() const override {                                                     \
        /* A subclass without its own declaration may override anything. */                 \
        if (typeid(*this) != typeid(T)) return ::cf::kAllMoments;                           \
        return ::cf::momentIf<decltype(&T::fixedUpdate)>(::cf::kFixedUpdateMoment) |        \
               ::cf::momentIf<decltype(&T::update)>(::cf::kUpdateMoment) |                  \
               ::cf::momentIf<decltype(&T::animatorStep)>(::cf::kAnimatorStepMoment) |      \
               ::cf::momentIf<decltype(&T::hitsPointer)>(::cf::kHitsPointerMoment) |        \
               ::cf::momentIf<decltype(&T::onApplicationFocus)>(::cf::kApplicationMoment) | \
               ::cf::momentIf<decltype(&T::onApplicationPause)>(::cf::kApplicationMoment);  \
    }

// The base of every component. The engine calls the moments in its frame
// order; see Engine.h for when each runs.
class Component {
public:
    virtual ~Component() = default;
    virtual const char* typeName() const = 0;

    // On creation: when the object is first created active, or first activated.
    virtual void awake() {}
    // Each time the object becomes active in the hierarchy (after awake).
    virtual void onEnable() {}
    virtual void onDisable() {}
    // Before the component's first fixed step or frame.
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    // A trigger area of this object began to overlap another's.
    virtual void onTriggerEnter(GameObject& other) { (void)other; }
    virtual void onDestroy() {}
    // The window gained or lost the keyboard focus / was minimised or
    // restored: right after input, before pointer events.
    virtual void onApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void onApplicationPause(bool minimised) { (void)minimised; }
    // Animators advance here, after delayed calls and sequences.
    virtual void animatorStep() {}
    // A graphic that pointer events can hit (images, labels with a target flag).
    virtual bool hitsPointer() const { return false; }
    // For a component that takes part in a per-frame pass (update, fixed
    // step, animator): when, with no input arriving, its next call could
    // change anything. At once unless the class knows better; a class that
    // only answers input, or waits for a moment, says so, and the desktop
    // window may sleep meanwhile. Asked after a frame, of the state then.
    virtual Wake nextWake() const { return Wake::now(); }
    // The moments above that the class overrides (CF_COMPONENT fills it in);
    // a class that does not say takes part in all of them.
    virtual unsigned moments() const { return kAllMoments; }

    // Field registration for content, validation and the dump.
    virtual void fields(Binder& b) { (void)b; }
    // Methods reachable by name.
    virtual void methods(Methods& m) { (void)m; }
    // After the fields were read: one line naming what makes the values
    // unusable together (the content check reports it like a field error);
    // empty when they are fine.
    virtual std::string validate() const { return {}; }

    GameObject& gameObject() const { return *object_; }
    Engine& engine() const;
    RectTransform& rect() const;
    // The clock is engine().time(): the base keeps no member named `time`,
    // a name the game's own components use for fields.

    // Calls a method by name; false (with a log line) when there is none.
    bool call(const std::string& method, const Arg& arg = {});
    bool hasMethod(const std::string& method);

    // Delayed call by method name after `delay` seconds of scaled time.
    void invoke(const std::string& method, float delay);
    void cancelInvoke(const std::string& method = {});
    bool isInvoking(const std::string& method = {}) const;

    // Starts a timed sequence owned by this component; it runs at once up to
    // its first wait. Ignored (with a log line) on an inactive object.
    void startSequence(Sequence s);
    void stopAllSequences();

    bool enabled = true;

private:
    friend class Engine;
    friend class GameObject;
    friend class PassLists;
    GameObject* object_ = nullptr;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;
    unsigned moments_ = 0;  // moments(), read once when attached
};

}  // namespace cf
