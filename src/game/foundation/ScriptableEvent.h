/*
 * Lets code raise and hear events through an asset without the two sides knowing each other.
 * Subscribing and invoking both go to the process-wide providers under the asset's name, so the
 * asset holds no subscriber list. An event with a payload passes its value to typed subscribers
 * and then, boxed, to raw ones. The InvokeWith methods first turn an engine object into the
 * payload and raise nothing if that fails.
 */
#pragma once
// Named events as data assets: payload-free (`ScriptableEvent<>`) or with a payload
// (`ScriptableEvent<T>`), subscribers under the asset name.
#include "game/foundation/ScriptableData.h"
#include "platform/core/GameObject.h"

namespace game {

// Events build their key straight from the name and not through Key(), so UseNameAsKey has no
// effect on them, and two events of the same name and payload type share their subscribers.
class BaseScriptableEvent : public ReferenceBase {
public:
    void AddOnRawInvoked(const engine::Callback<Boxed>& cb) { RawEventProvider::RegisterEvent(DataKey(name), cb); }
    void RemoveOnRawInvoked(const engine::Callback<Boxed>& cb) { RawEventProvider::UnregisterEvent(DataKey(name), cb); }
    virtual void Invoke() = 0;
};

template <class T = void>
class ScriptableEvent;

// The form that ScriptableEvent<> selects, since the template's parameter defaults to void.
template <>
class ScriptableEvent<void> : public BaseScriptableEvent {
public:
    const char* TypeName() const override { return "ScriptableEvent"; }
    void Invoke() override { EventProvider<>::Invoke(DataKey(name)); }
    virtual void AddOnInvoked(const engine::Callback<>& cb) { EventProvider<>::RegisterEvent(DataKey(name), cb); }
    virtual void RemoveOnInvoked(const engine::Callback<>& cb) { EventProvider<>::UnregisterEvent(DataKey(name), cb); }
    template <class C, class M>
    void AddOnInvoked(C* target, M method) {
        AddOnInvoked(engine::Callback<>(target, method));
    }
    template <class C, class M>
    void RemoveOnInvoked(C* target, M method) {
        // Removal matches on a newly built callback, so the target and method must be those given
        // to AddOnInvoked.
        RemoveOnInvoked(engine::Callback<>(target, method));
    }
};

template <class T>
class ScriptableEvent : public BaseScriptableEvent {
public:
    // The authored payload, sent when the event is raised without an argument, for example through
    // a BaseScriptableEvent pointer.
    T m_eventValue{};
    const char* TypeName() const override { return "ScriptableEvent"; }
    void Invoke() override { Invoke(m_eventValue); }
    virtual void AddOnInvoked(const engine::Callback<T>& cb) { EventProvider<T>::RegisterEvent(DataKey(name), cb); }
    virtual void RemoveOnInvoked(const engine::Callback<T>& cb) {
        EventProvider<T>::UnregisterEvent(DataKey(name), cb);
    }
    template <class C, class M>
    void AddOnInvoked(C* target, M method) {
        AddOnInvoked(engine::Callback<T>(target, method));
    }
    template <class C, class M>
    void RemoveOnInvoked(C* target, M method) {
        RemoveOnInvoked(engine::Callback<T>(target, method));
    }
    // Typed subscribers first, then the raw ones.
    virtual void Invoke(const T& v) {
        EventProvider<T>::Invoke(DataKey(name), v);
        // The box is made after the typed call returns, and v is a reference: when Invoke() passed
        // m_eventValue, a change made to that field by a typed subscriber shows up in the raw
        // payload.
        RawEventProvider::Invoke(DataKey(name), Boxed::Of(v));
    }
    // With a scene object: raises with its component of the payload type, if it has one.
    void InvokeWithGameObject(engine::GameObject* g) {
        // Decided at compile time: for a payload such as int the body is dropped, so the method
        // still compiles and does nothing.
        if constexpr (std::is_pointer_v<T> && std::is_base_of_v<engine::Component, std::remove_pointer_t<T>>) {
            if (g)
                if (auto* c = g->GetComponent<std::remove_pointer_t<T>>()) Invoke(c);
        }
    }
    // With an engine object: raises when it is of the payload type.
    void InvokeWithObject(engine::Object* o) {
        if constexpr (std::is_pointer_v<T> && std::is_base_of_v<engine::Object, std::remove_pointer_t<T>>) {
            // The cast yields null both for a null object and for one of another type; neither
            // raises the event.
            if (auto* t = dynamic_cast<T>(o)) Invoke(t);
        }
    }
};

// This and the types below fix the payload type and replace the template's shared type name with
// their own.
class BoolScriptableEvent : public ScriptableEvent<bool> {
public:
    const char* TypeName() const override { return "BoolScriptableEvent"; }
};
class IntScriptableEvent : public ScriptableEvent<int> {
public:
    const char* TypeName() const override { return "IntScriptableEvent"; }
};
class FloatScriptableEvent : public ScriptableEvent<float> {
public:
    const char* TypeName() const override { return "FloatScriptableEvent"; }
};
class StringScriptableEvent : public ScriptableEvent<std::string> {
public:
    const char* TypeName() const override { return "StringScriptableEvent"; }
};
class Vector2ScriptableEvent : public ScriptableEvent<engine::Vector2> {
public:
    const char* TypeName() const override { return "Vector2ScriptableEvent"; }
};
class Vector3ScriptableEvent : public ScriptableEvent<engine::Vector3> {
public:
    const char* TypeName() const override { return "Vector3ScriptableEvent"; }
};
class QuaternionScriptableEvent : public ScriptableEvent<engine::Quaternion> {
public:
    const char* TypeName() const override { return "QuaternionScriptableEvent"; }
};

}  // namespace game
