#pragma once
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace cf {

class GameObject;
class Component;

struct ObjectId {
    uint32_t index = 0;
    uint32_t generation = 0;
    bool operator==(const ObjectId&) const = default;
};

// Slots for every live object of a launch. A slot's generation grows when its
// object is freed, so an old id can never reach the object that reuses it.
class ObjectTable {
public:
    ObjectTable();
    ~ObjectTable();
    ObjectTable(const ObjectTable&) = delete;
    ObjectTable& operator=(const ObjectTable&) = delete;

    ObjectId add(std::unique_ptr<GameObject> obj);
    void remove(ObjectId id);
    GameObject* find(ObjectId id) const {
        if (id.index >= slots_.size()) return nullptr;
        const Slot& s = slots_[id.index];
        return s.generation == id.generation ? s.object.get() : nullptr;
    }
    size_t liveCount() const { return slots_.size() - free_.size(); }

private:
    struct Slot {
        std::unique_ptr<GameObject> object;
        uint32_t generation = 1;
    };
    std::vector<Slot> slots_;
    std::vector<uint32_t> free_;
};

// A checked reference to an object or to a component on it. It reads as empty
// once the object has been freed (at the end of the frame it was destroyed in),
// so a field holding it can never reach freed memory.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p);  // defined in GameObject.h

    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& o) : table_(o.table_), id_(o.id_), ptr_(o.ptr_) {}

    T* get() const { return table_ && table_->find(id_) ? ptr_ : nullptr; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    void reset() { *this = Ref(); }

private:
    template <class U>
    friend class Ref;
    const ObjectTable* table_ = nullptr;
    ObjectId id_;
    T* ptr_ = nullptr;
};

using ObjectRef = Ref<GameObject>;

}  // namespace cf
