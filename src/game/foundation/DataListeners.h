/*
 * Carries changes and events from the data bank to callback lists, so content can react without
 * code. One family points at an asset (m_data or m_event), the other names its source by key text
 * through an accessor. In both, a private Forward method is what gets subscribed, and it passes
 * the value on to the lists. Subscribing and unsubscribing build the same target and method pair,
 * since that pair identifies the subscription. The source must therefore stay the same between
 * enabling and disabling.
 */
#pragma once
// Listener components: each forwards a data-bank value or event to a callback list wired in
// content. They subscribe when enabled (if their source is set) and unsubscribe when disabled
// and again when destroyed. Enabling does not replay the current value.
#include "game/foundation/DataAccessor.h"
#include "game/foundation/ScriptableData.h"
#include "game/foundation/ScriptableEvent.h"
#include "platform/loop/MonoBehaviour.h"

namespace game {

// Common part of the listeners that point at a value asset: T is the value type, D the asset type.
// Subclasses only decide in OnRaiseEvents which lists to call.
template <class T, class D>
class ScriptableDataListener : public engine::MonoBehaviour {
public:
    D* m_data = nullptr;  // data assets live for the whole process
    void OnEnable() override {
        if (m_data) m_data->AddOnValueChange(this, &ScriptableDataListener::Forward);
    }
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }
    virtual void OnRaiseEvents(T value) = 0;

private:
    // Subscribed in place of OnRaiseEvents, so the method pointer is the same for every subclass;
    // the virtual call then picks the subclass's reaction.
    void Forward(T value) { OnRaiseEvents(value); }
    void Unsubscribe() {
        // Uses the asset m_data points to now. Repointing m_data while enabled would leave the
        // subscription on the former asset, so change it only while disabled.
        if (m_data) m_data->RemoveOnValueChange(this, &ScriptableDataListener::Forward);
    }
};

template <class T, class D>
class ValueDataListener : public ScriptableDataListener<T, D> {
public:
    // The base is named through the class itself because it depends on T and D, where a bare name
    // is not found. Spelling out its template arguments would put a comma in the macro call and
    // split the argument.
    ENGINE_REFERENCES(ValueDataListener::ScriptableDataListener, OnChanged)
    engine::CallbackList<T> OnChanged;
    void OnRaiseEvents(T value) override { OnChanged.Invoke(value); }
};

// Lets content react to one state without testing the value: true runs OnChanged and then OnTrue,
// false runs OnChanged and then OnFalse.
class BoolScriptableDataListener : public ScriptableDataListener<bool, BoolScriptableData> {
public:
    ENGINE_REFERENCES(ScriptableDataListener, OnChanged, OnTrue, OnFalse)
    engine::CallbackList<bool> OnChanged;
    engine::CallbackList<> OnTrue, OnFalse;
    void OnRaiseEvents(bool v) override {
        OnChanged.Invoke(v);
        if (v)
            OnTrue.Invoke();
        else
            OnFalse.Invoke();
    }
};
class IntScriptableDataListener : public ValueDataListener<int, IntScriptableData> {};
class FloatScriptableDataListener : public ValueDataListener<float, FloatScriptableData> {};
class StringScriptableDataListener : public ValueDataListener<std::string, StringScriptableData> {};
class QuaternionScriptableDataListener : public ValueDataListener<engine::Quaternion, QuaternionScriptableData> {};
// Offers the whole vector first, then each component. The component lists run on every change:
// going from (1, 2) to (1, 5) still raises OnXChanged with 1.
class Vector2ScriptableDataListener : public ScriptableDataListener<engine::Vector2, Vector2ScriptableData> {
public:
    ENGINE_REFERENCES(ScriptableDataListener, OnChanged, OnXChanged, OnYChanged)
    engine::CallbackList<engine::Vector2> OnChanged;
    engine::CallbackList<float> OnXChanged, OnYChanged;
    void OnRaiseEvents(engine::Vector2 v) override {
        OnChanged.Invoke(v);
        OnXChanged.Invoke(v.x);
        OnYChanged.Invoke(v.y);
    }
};
class Vector3ScriptableDataListener : public ScriptableDataListener<engine::Vector3, Vector3ScriptableData> {
public:
    ENGINE_REFERENCES(ScriptableDataListener, OnChanged, OnXChanged, OnYChanged, OnZChanged)
    engine::CallbackList<engine::Vector3> OnChanged;
    engine::CallbackList<float> OnXChanged, OnYChanged, OnZChanged;
    // As with two components, no list is skipped when its own component stayed the same.
    void OnRaiseEvents(engine::Vector3 v) override {
        OnChanged.Invoke(v);
        OnXChanged.Invoke(v.x);
        OnYChanged.Invoke(v.y);
        OnZChanged.Invoke(v.z);
    }
};

// The event counterpart of ScriptableDataListener, with the same rule: m_event must not be
// repointed while the listener is enabled.
template <class T, class D>
class ScriptableEventListenerBase : public engine::MonoBehaviour {
public:
    D* m_event = nullptr;
    void OnEnable() override {
        if (m_event) m_event->AddOnInvoked(this, &ScriptableEventListenerBase::Forward);
    }
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }
    virtual void OnRaiseEvents(T value) = 0;

private:
    void Forward(T value) { OnRaiseEvents(value); }
    void Unsubscribe() {
        if (m_event) m_event->RemoveOnInvoked(this, &ScriptableEventListenerBase::Forward);
    }
};

// For payloads handed on whole, through a single list; the vector listeners below derive from the
// base directly to add lists per component.
template <class T, class D>
class ValueEventListener : public ScriptableEventListenerBase<T, D> {
public:
    ENGINE_REFERENCES(ValueEventListener::ScriptableEventListenerBase, OnInvoked)
    engine::CallbackList<T> OnInvoked;
    void OnRaiseEvents(T value) override { OnInvoked.Invoke(value); }
};
class BoolScriptableEventListener : public ValueEventListener<bool, BoolScriptableEvent> {};
class IntScriptableEventListener : public ValueEventListener<int, IntScriptableEvent> {};
class FloatScriptableEventListener : public ValueEventListener<float, FloatScriptableEvent> {};
class StringScriptableEventListener : public ValueEventListener<std::string, StringScriptableEvent> {};
class QuaternionScriptableEventListener : public ValueEventListener<engine::Quaternion, QuaternionScriptableEvent> {};
class Vector2ScriptableEventListener : public ScriptableEventListenerBase<engine::Vector2, Vector2ScriptableEvent> {
public:
    ENGINE_REFERENCES(ScriptableEventListenerBase, OnInvoked, OnInvokedWithX, OnInvokedWithY)
    engine::CallbackList<engine::Vector2> OnInvoked;
    engine::CallbackList<float> OnInvokedWithX, OnInvokedWithY;
    // The order is fixed: handlers of the whole vector have finished before those of x start, and
    // those of x before those of y.
    void OnRaiseEvents(engine::Vector2 v) override {
        OnInvoked.Invoke(v);
        OnInvokedWithX.Invoke(v.x);
        OnInvokedWithY.Invoke(v.y);
    }
};
class Vector3ScriptableEventListener : public ScriptableEventListenerBase<engine::Vector3, Vector3ScriptableEvent> {
public:
    ENGINE_REFERENCES(ScriptableEventListenerBase, OnInvoked, OnInvokedWithX, OnInvokedWithY, OnInvokedWithZ)
    engine::CallbackList<engine::Vector3> OnInvoked;
    engine::CallbackList<float> OnInvokedWithX, OnInvokedWithY, OnInvokedWithZ;
    void OnRaiseEvents(engine::Vector3 v) override {
        OnInvoked.Invoke(v);
        OnInvokedWithX.Invoke(v.x);
        OnInvokedWithY.Invoke(v.y);
        OnInvokedWithZ.Invoke(v.z);
    }
};

// Written out separately because the template above cannot take void: its Forward and
// OnRaiseEvents each have a value parameter.
class ScriptableEventListener : public engine::MonoBehaviour {
public:
    ENGINE_REFERENCES(engine::MonoBehaviour, OnInvoked)
    ScriptableEvent<>* m_event = nullptr;
    engine::CallbackList<> OnInvoked;
    void OnEnable() override {
        if (m_event) m_event->AddOnInvoked(this, &ScriptableEventListener::Forward);
    }
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

private:
    void Forward() { OnInvoked.Invoke(); }
    void Unsubscribe() {
        if (m_event) m_event->RemoveOnInvoked(this, &ScriptableEventListener::Forward);
    }
};

// Listens to a value asset of whatever type, with the value arriving as a Boxed. A handler should
// check Is<T>() before As<T>(), which throws std::bad_any_cast on another type.
class RawScriptableDataListener : public engine::MonoBehaviour {
public:
    ENGINE_REFERENCES(engine::MonoBehaviour, m_event)
    ScriptableData<>* m_data = nullptr;
    // Handlers get a reference to Forward's own parameter, so one that needs the value later must
    // copy it.
    engine::CallbackList<const Boxed&> m_event;
    void OnEnable() override {
        if (m_data) m_data->AddOnRawValueChange(engine::Callback<Boxed>(this, &RawScriptableDataListener::Forward));
    }
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

private:
    // By value: the data's change callback passes the value by value.
    void Forward(Boxed v) { m_event.Invoke(v); }  // NOLINT(performance-unnecessary-value-param)
    void Unsubscribe() {
        if (m_data) m_data->RemoveOnRawValueChange(engine::Callback<Boxed>(this, &RawScriptableDataListener::Forward));
    }
};

// Takes any event asset through the common base; the payload arrives boxed, under the same rules
// as in RawScriptableDataListener.
class RawScriptableEventListener : public engine::MonoBehaviour {
public:
    ENGINE_REFERENCES(engine::MonoBehaviour, OnInvoked)
    BaseScriptableEvent* m_event = nullptr;
    engine::CallbackList<const Boxed&> OnInvoked;
    void OnEnable() override {
        if (m_event) m_event->AddOnRawInvoked(engine::Callback<Boxed>(this, &RawScriptableEventListener::Forward));
    }
    void OnDisable() override { Unsubscribe(); }
    void OnDestroy() override { Unsubscribe(); }

private:
    // By value: the event's callback passes the value by value.
    void Forward(Boxed v) { OnInvoked.Invoke(v); }  // NOLINT(performance-unnecessary-value-param)
    void Unsubscribe() {
        if (m_event) m_event->RemoveOnRawInvoked(engine::Callback<Boxed>(this, &RawScriptableEventListener::Forward));
    }
};

// Hears a payload-free event by key text alone, so no asset has to be wired or even exist when it
// is enabled.
class EventListener : public engine::MonoBehaviour {
public:
    ENGINE_REFERENCES(engine::MonoBehaviour, OnInvoked)
    EventAccessor<> eventName;
    engine::CallbackList<> OnInvoked;
    void OnEnable() override {
        if (!eventName.eventKey.empty()) eventName.AddOnInvoked(engine::Callback<>(this, &EventListener::Forward));
    }
    // Needs no check for an empty key: unregistering a callback that is not in the set does
    // nothing. This also makes the second call from OnDestroy harmless.
    void OnDisable() override { eventName.RemoveOnInvoked(engine::Callback<>(this, &EventListener::Forward)); }
    void OnDestroy() override { OnDisable(); }

private:
    void Forward() { OnInvoked.Invoke(); }
};

// Watches a value by key text through the accessor S and also gives content a way to read and
// write it. The key must not change while the listener is enabled, or OnDisable would look under
// the wrong one.
template <class T, class S, class D>
class DataListenerBase : public engine::MonoBehaviour {
public:
    ENGINE_REFERENCES(engine::MonoBehaviour, OnValueChange)
    S dataName;
    engine::CallbackList<T> OnValueChange;
    void OnEnable() override {
        if (!dataName.dataKey.empty()) dataName.AddOnValueChange(this, &DataListenerBase::Forward);
    }
    void OnDisable() override { dataName.RemoveOnValueChange(this, &DataListenerBase::Forward); }
    void OnDestroy() override { OnDisable(); }
    // Throws MissingEntryError if the key has no value; TryGetValue returns false instead and
    // leaves its argument untouched.
    T Value() const { return dataName.Value(); }
    // While the listener is enabled, a changed value comes back through Forward, so OnValueChange
    // has run by the time this returns. Setting 3 over a stored 3 raises nothing.
    void SetValue(const T& v) { dataName.SetValue(v); }
    bool TryGetValue(T& out) const { return dataName.TryGetValue(out); }

private:
    void Forward(T v) { OnValueChange.Invoke(v); }
};

class BoolDataListener : public DataListenerBase<bool, BoolDataAccessor, BoolScriptableData> {
public:
    // Needs a stored value, since Value throws without one. The written value always differs from
    // the one read, so subscribers are notified each time.
    void Toggle() { SetValue(!Value()); }
};
class IntDataListener : public DataListenerBase<int, IntDataAccessor, IntScriptableData> {};
class FloatDataListener : public DataListenerBase<float, FloatDataAccessor, FloatScriptableData> {};
class StringDataListener : public DataListenerBase<std::string, StringDataAccessor, StringScriptableData> {};

// The payload version of EventListener. Unlike a value change, an event is not compared with the
// previous one: raising 5 twice calls OnInvoked twice.
template <class T, class S, class D>
class EventListenerBase : public engine::MonoBehaviour {
public:
    ENGINE_REFERENCES(engine::MonoBehaviour, OnInvoked)
    S eventName;
    engine::CallbackList<T> OnInvoked;
    void OnEnable() override {
        if (!eventName.eventKey.empty()) eventName.AddOnInvoked(engine::Callback<T>(this, &EventListenerBase::Forward));
    }
    void OnDisable() override { eventName.RemoveOnInvoked(engine::Callback<T>(this, &EventListenerBase::Forward)); }
    void OnDestroy() override { OnDisable(); }

private:
    void Forward(T v) { OnInvoked.Invoke(v); }
};

class BoolEventListener : public EventListenerBase<bool, EventAccessor<bool>, BoolScriptableEvent> {};
class IntEventListener : public EventListenerBase<int, EventAccessor<int>, IntScriptableEvent> {};

}  // namespace game
