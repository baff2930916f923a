#pragma once
#include <array>
#include <memory>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "platform/Math.h"
#include "platform/Ref.h"

namespace cf {

class ObjectTemplate;
class AnimatorController;
using TemplateRef = std::shared_ptr<const ObjectTemplate>;

// A content file path under content/ (a sprite, a texture, a clip, a video).
struct AssetPath {
    std::string path;
    bool empty() const { return path.empty(); }
    bool operator==(const AssetPath&) const = default;
};
struct SpriteRef : AssetPath {};
struct TextureRef : AssetPath {};
struct ClipRef : AssetPath {};
struct VideoRef : AssetPath {};
struct ControllerRef {
    std::string path;
    std::shared_ptr<const AnimatorController> controller;
};

// The argument an action, an animation event or a delayed call carries.
using Arg = std::variant<std::monostate, int, float, std::string, bool>;

// "component.method" with an optional argument, on a target object.
struct Action {
    ObjectRef target;
    std::string component;  // type name; empty: the first component that has the method
    std::string method;
    Arg arg;
};

// Every component declares its fields once through this visitor; loading,
// validation and the state dump are its implementations. A null name means
// "the next element" of the array being visited.
class Binder {
public:
    virtual ~Binder() = default;

    virtual void bind(const char* name, bool& v) = 0;
    virtual void bind(const char* name, int& v) = 0;
    virtual void bind(const char* name, float& v) = 0;
    virtual void bind(const char* name, std::string& v) = 0;
    virtual void bind(const char* name, Vec2& v) = 0;
    virtual void bind(const char* name, Color& v) = 0;
    virtual void bind(const char* name, Color32& v) = 0;
    virtual void bind(const char* name, ObjectRef& v) = 0;
    virtual void bind(const char* name, TemplateRef& v) = 0;
    virtual void bind(const char* name, SpriteRef& v) = 0;
    virtual void bind(const char* name, TextureRef& v) = 0;
    virtual void bind(const char* name, ClipRef& v) = 0;
    virtual void bind(const char* name, VideoRef& v) = 0;
    virtual void bind(const char* name, ControllerRef& v) = 0;
    virtual void bind(const char* name, Arg& v) = 0;
    // A reference to a component of the given type on an object.
    virtual void bindComponent(const char* name, const char* typeName, Ref<Component>& v) = 0;

    // Arrays: return false to leave the array as it is; `size` is the current
    // size on entry and the size to use on return.
    virtual bool beginArray(const char* name, size_t& size, size_t fixedSize) = 0;
    virtual void endArray() = 0;
    // Records (data records such as a pattern, or an action).
    virtual bool beginRecord(const char* name) = 0;
    virtual void endRecord() = 0;

    template <class T>
    void field(const char* name, T& v);
};

namespace detail {
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdArray : std::false_type {};
template <class T, size_t N>
struct IsStdArray<std::array<T, N>> : std::true_type {};
template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using type = T;
};
template <class T>
concept Record = requires(T& t, Binder& b) {
    t.fields(b);
};
template <class T>
concept BindsDirectly = requires(Binder& b, T& v) {
    b.bind("", v);
};
}  // namespace detail

void bindAction(Binder& b, Action& a);

template <class T>
void Binder::field(const char* name, T& v) {
    if constexpr (std::is_same_v<T, Action>) {
        if (beginRecord(name)) {
            bindAction(*this, v);
            endRecord();
        }
    } else if constexpr (detail::BindsDirectly<T>) {
        bind(name, v);
    } else if constexpr (detail::IsRef<T>::value) {
        using C = typename detail::IsRef<T>::type;
        Ref<Component> base = v;
        bindComponent(name, C::TypeName, base);
        v = Ref<C>(static_cast<C*>(base.get()));
    } else if constexpr (detail::IsVector<T>::value) {
        size_t n = v.size();
        if (beginArray(name, n, 0)) {
            v.resize(n);
            for (auto& e : v) field(nullptr, e);
            endArray();
        }
    } else if constexpr (detail::IsStdArray<T>::value) {
        size_t n = v.size();
        if (beginArray(name, n, v.size())) {
            for (auto& e : v) field(nullptr, e);
            endArray();
        }
    } else if constexpr (detail::Record<T>) {
        if (beginRecord(name)) {
            v.fields(*this);
            endRecord();
        }
    } else {
        static_assert(sizeof(T) == 0, "field type has no binding");
    }
}

}  // namespace cf
