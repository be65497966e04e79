#pragma once
// The base of game components: a component that can run routines and delayed calls.
// Its routines stop when it is disabled or destroyed; its delayed calls when it is destroyed.
#include <functional>
#include <list>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/loop/Routine.h"

namespace engine {

class MonoBehaviour : public Component {
public:
    MonoBehaviour() = default;
    MonoBehaviour(const MonoBehaviour& o) : Component(o) {}
    ~MonoBehaviour() override;

    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle& handle);
    void StopAllCoroutines();

    // Calls `method` on this component after `delay` seconds of game time (repeating when > 0).
    template <class T>
    void Invoke(void (T::*method)(), float delay, float repeatRate = 0) {
        T* self = static_cast<T*>(this);
        Routines::Invoke(
            GetInstanceID(), [self, method] { (self->*method)(); }, delay, repeatRate, KeyOf(method));
    }
    template <class T>
    void InvokeRepeating(void (T::*method)(), float delay, float repeatRate) {
        Invoke(method, delay, repeatRate);
    }
    template <class T>
    void CancelInvoke(void (T::*method)()) {
        Routines::CancelInvoke(GetInstanceID(), KeyOf(method));
    }
    template <class T>
    bool IsInvoking(void (T::*method)()) const {
        return Routines::IsInvoking(GetInstanceID(), KeyOf(method));
    }
    void CancelInvoke() { Routines::CancelInvoke(GetInstanceID()); }
    bool IsInvoking() const { return Routines::IsInvoking(GetInstanceID()); }

    void Internal_OnDeactivated() override { StopAllCoroutines(); }
    const char* TypeName() const override { return "MonoBehaviour"; }

private:
    // One stable address per member function, the key that CancelInvoke(method) matches.
    template <class M>
    static const void* KeyOf(M method) {
        static std::list<std::pair<M, int>> keys;
        for (auto& k : keys)
            if (k.first == method) return &k.second;
        keys.emplace_back(method, 0);
        return &keys.back().second;
    }
};

}  // namespace engine
