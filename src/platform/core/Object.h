#pragma once
// Base of everything the engine can destroy, and the weak handle Ref<T> that stored
// references use: a generational id that reads as null once its object is gone.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

// Gives a component or asset class its type name (logs, asset errors, singletons that create
// objects named after their type): ENGINE_TYPE_NAME(GameManager) inside the class body.
#define ENGINE_TYPE_NAME(T)                      \
    static constexpr const char* kTypeName = #T; \
    const char* TypeName() const override { return kTypeName; }

namespace engine {

using ObjectId = std::uint64_t;

// Thrown when code dereferences a Ref whose object is gone (or was never set).
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Object {
public:
    Object();
    explicit Object(std::string name);
    // A copy is a new object: new id, same name.
    Object(const Object& other);
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    ObjectId GetInstanceID() const { return id_; }
    std::string name;

    // Deferred destruction: takes effect at the end of the frame. A delay is in game seconds.
    static void Destroy(Object* object, float delay = 0.f);
    bool IsDestroyRequested() const { return destroyRequested_; }

protected:
    friend class World;
    bool destroyRequested_ = false;

private:
    ObjectId id_ = 0;
};

class ObjectRegistry {
public:
    static ObjectId Register(Object* object);
    static void Unregister(ObjectId id);
    // Every Ref reads through here (thousands of times a frame): kept inline.
    static Object* Lookup(ObjectId id) {
        const std::vector<Slot>& table = slots();
        std::uint32_t index = static_cast<std::uint32_t>(id & 0xffffffffu);
        if (index == 0 || index > table.size()) return nullptr;
        const Slot& s = table[index - 1];
        return s.generation == static_cast<std::uint32_t>(id >> 32) ? s.object : nullptr;
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        std::uint32_t generation = 1;
    };
    // Never destroyed: objects owned by other statics (the asset registry's assets) unregister
    // while the process exits, in any destruction order.
    static std::vector<Slot>& slots() {
        static auto* table = new std::vector<Slot>();
        return *table;
    }
};

#if !defined(NDEBUG)
#define ENGINE_CLONE_AUDIT 1
#endif

class ReferenceVisitor;

#ifdef ENGINE_CLONE_AUDIT
// Debug builds only: while Instantiate copies a tree, every Ref and Callback copied along with a
// component records where it lies and which component was being copied, so that Instantiate can
// check afterwards that the component's declared references (ENGINE_REFERENCES) covered it.
// Instantiate does not use this record to remap: release builds have none.
class CloneAudit {
public:
    struct Slot {
        const ObjectId* id;
        const char* component;  // the copied component's mangled type name
    };
    static CloneAudit* current;
    const char* component = nullptr;
    std::vector<Slot> copied;
    static void Record(const ObjectId* id) {
        if (current) current->copied.push_back({id, current->component});
    }
};
#endif

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : id_(object ? static_cast<const Object*>(object)->GetInstanceID() : 0) {}
    template <class U, class = std::enable_if_t<std::is_base_of_v<T, U>>>
    Ref(const Ref<U>& other) : id_(other.id()) {
        Audit();
    }
#ifdef ENGINE_CLONE_AUDIT
    Ref(const Ref& other) : id_(other.id_) { Audit(); }
    Ref& operator=(const Ref& other) {
        id_ = other.id_;
        Audit();
        return *this;
    }
#else
    Ref(const Ref&) = default;
    Ref& operator=(const Ref&) = default;
#endif
    Ref& operator=(T* object) {
        id_ = object ? static_cast<const Object*>(object)->GetInstanceID() : 0;
        Audit();
        return *this;
    }

    T* get() const { return static_cast<T*>(ObjectRegistry::Lookup(id_)); }
    T* operator->() const {
        T* p = get();
        if (!p)
            throw NullReferenceError(id_ ? "The object of this reference has been destroyed"
                                         : "Reference not set to an object");
        return p;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& o) const { return get() == o.get(); }
    bool operator==(const T* p) const { return get() == p; }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }

    // A handle to the same object seen as another type (null when it is not one).
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
    ObjectId id() const { return id_; }

private:
    friend class ReferenceVisitor;
    void Audit() {
#ifdef ENGINE_CLONE_AUDIT
        CloneAudit::Record(&id_);
#endif
    }
    ObjectId id_ = 0;
};

}  // namespace engine
