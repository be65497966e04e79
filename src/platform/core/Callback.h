#pragma once
// Callbacks with identity (target object + member function) and the callback lists that
// components expose for wiring (a button's onClick, a screen's onClickedOnNextLevel).
// Two callbacks are the same when target and method match, so subscribing twice keeps one
// entry and a freshly made callback for the same target and method removes the earlier one.
#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/References.h"

namespace engine {

struct CallbackIdentity {
    ObjectId targetId = 0;            // the target when it is an engine object
    const void* rawTarget = nullptr;  // the target otherwise (identity only)
    std::array<unsigned char, 16> method{};
    const std::type_info* methodType = nullptr;
    bool operator==(const CallbackIdentity& o) const {
        return targetId == o.targetId && rawTarget == o.rawTarget && method == o.method && methodType == o.methodType;
    }
};

template <class... Args>
class Callback {
public:
    Callback() = default;
    // Instantiate points the target of a callback declared by a copied component at the copy.
#ifdef ENGINE_CLONE_AUDIT
    Callback(const Callback& o) : identity_(o.identity_), fn_(o.fn_) { CloneAudit::Record(&identity_.targetId); }
    Callback& operator=(const Callback& o) {
        identity_ = o.identity_;
        fn_ = o.fn_;
        CloneAudit::Record(&identity_.targetId);
        return *this;
    }
#else
    Callback(const Callback&) = default;
    Callback& operator=(const Callback&) = default;
#endif
    Callback(Callback&&) noexcept = default;
    Callback& operator=(Callback&&) noexcept = default;

    // Member function of a target. When the target is an engine object the call is skipped
    // once it is destroyed.
    template <class C, class M>
    Callback(C* target, M method) {
        static_assert(sizeof(M) <= 16, "member pointer too large");
        std::memcpy(identity_.method.data(), &method, sizeof(M));
        identity_.methodType = &typeid(M);
        if constexpr (std::is_base_of_v<Object, C>) {
            identity_.targetId = target ? static_cast<const Object*>(target)->GetInstanceID() : 0;
            fn_ = [method](void* t, Args... args) {
                (static_cast<C*>(static_cast<Object*>(t))->*method)(std::forward<Args>(args)...);
            };
        } else {
            identity_.rawTarget = target;
            fn_ = [method](void* t, Args... args) { (static_cast<C*>(t)->*method)(std::forward<Args>(args)...); };
        }
    }

    // A free function or a lambda with an explicit identity key (owner pointer + tag).
    static Callback Lambda(const void* owner, int tag, std::function<void(Args...)> fn) {
        Callback c;
        c.identity_.rawTarget = owner;
        std::memcpy(c.identity_.method.data(), &tag, sizeof tag);
        c.identity_.methodType = &typeid(Callback);
        c.fn_ = [f = std::move(fn)](void*, Args... args) { f(std::forward<Args>(args)...); };
        return c;
    }
    // A one-off lambda: unique identity, removable only through the same Callback value.
    static Callback Anonymous(std::function<void(Args...)> fn) {
        static int counter = 0;
        static const int owner = 0;
        return Lambda(&owner, ++counter, std::move(fn));
    }

    // False once an object target is gone.
    bool alive() const { return !identity_.targetId || ObjectRegistry::Lookup(identity_.targetId) != nullptr; }
    void operator()(Args... args) const {
        if (!fn_) return;
        if (identity_.targetId) {
            Object* t = ObjectRegistry::Lookup(identity_.targetId);
            if (t) fn_(t, std::forward<Args>(args)...);
        } else {
            fn_(const_cast<void*>(identity_.rawTarget), std::forward<Args>(args)...);
        }
    }
    explicit operator bool() const { return static_cast<bool>(fn_); }
    const CallbackIdentity& identity() const { return identity_; }
    bool operator==(const Callback& o) const { return identity_ == o.identity_; }
    // The object target (a lambda's captures are not seen: capture ids and look them up).
    void VisitReferences(ReferenceVisitor& visitor) { visitor.Id(identity_.targetId); }

private:
    CallbackIdentity identity_;
    std::function<void(void*, Args...)> fn_;
};

// An ordered list of callbacks run in order (the wiring an editor would make). Adding the same
// callback twice keeps one entry.
template <class... Args>
class CallbackList {
public:
    void Add(const Callback<Args...>& cb) {
        if (std::find(list_.begin(), list_.end(), cb) == list_.end()) list_.push_back(cb);
    }
    template <class C, class M>
    void Add(C* target, M method) {
        Add(Callback<Args...>(target, method));
    }
    // A lambda that stays until RemoveAllListeners.
    void AddListener(std::function<void(Args...)> fn) { list_.push_back(Callback<Args...>::Anonymous(std::move(fn))); }
    void Remove(const Callback<Args...>& cb) { std::erase(list_, cb); }
    template <class C, class M>
    void Remove(C* target, M method) {
        Remove(Callback<Args...>(target, method));
    }
    void RemoveAllListeners() { list_.clear(); }
    size_t size() const { return list_.size(); }
    bool empty() const { return list_.empty(); }
    // Runs a snapshot, so callbacks may change the list.
    void Invoke(Args... args) const {
        auto copy = list_;
        for (auto& cb : copy) cb(args...);
    }
    void VisitReferences(ReferenceVisitor& visitor) { visitor(list_); }

private:
    std::vector<Callback<Args...>> list_;
};

}  // namespace engine
