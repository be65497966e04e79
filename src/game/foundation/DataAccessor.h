/*
 * Turns a key text into calls on the static stores: value accessors go to DataProvider<T>, event
 * accessors to EventProvider<T>. An accessor holds no value or subscriber itself, so accessors
 * with the same key and type are interchangeable. The stores are separate per type, so an int and
 * a float under one key are unrelated. Value changes and payload events of one type do share a
 * subscriber set, because DataProvider<T> registers its change callbacks with EventProvider<T>.
 */
#pragma once
// Accessors: plain records that reach data-bank values and events by a key text given in
// code or data. An accessor and an asset with the same name and type denote the same value.
#include <cstdint>
#include <string>

#include "game/foundation/DataProvider.h"

namespace game {

template <class T = void>
class DataAccessor;

// Tells accessors apart for the life of the process: an accessor made where a dead one lay gets
// a new number (an address does not), and so does a copy.
class AccessorIdentity {
public:
    AccessorIdentity() : value_(Next()) {}
    AccessorIdentity(const AccessorIdentity&) : value_(Next()) {}
    // Assignment keeps the target's own number, so an accessor that is given another's key text is
    // still the same accessor.
    AccessorIdentity& operator=(const AccessorIdentity&) { return *this; }
    std::uint64_t value() const { return value_; }

private:
    static std::uint64_t Next() {
        static std::uint64_t n = 0;
        // Counts from 1, so 0 is never handed out.
        return ++n;
    }
    std::uint64_t value_;
};

// The part that does not depend on the value type, so code can hold any value accessor and ask for
// its key. Copying one copies the key but draws a new identity.
template <>
class DataAccessor<void> {
public:
    std::string dataKey;
    AccessorIdentity identity;
    DataAccessor() = default;
    explicit DataAccessor(std::string key) : dataKey(std::move(key)) {}
    virtual ~DataAccessor() = default;
    virtual std::string KeyName() const { return dataKey; }
};

template <class T>
class DataAccessor : public DataAccessor<void> {
public:
    using DataAccessor<void>::DataAccessor;
    // Goes through TryGetValue, so a key without a value gives empty text where Value would throw.
    virtual std::string ToString() const {
        T v{};
        return TryGetValue(v) ? ToText(v) : std::string();
    }
    // Throws MissingEntryError if nothing has been stored under the key yet.
    virtual T Value() const { return DataProvider<T>::GetValue(DataKey(dataKey)); }
    // Creates the entry if the key is new. Subscribers run before this returns, and only if the
    // value is new or differs from the stored one.
    virtual void SetValue(const T& v) { DataProvider<T>::SetValue(DataKey(dataKey), v); }
    virtual void AddOnValueChange(const engine::Callback<T>& cb) {
        DataProvider<T>::RegisterOnValueChange(DataKey(dataKey), cb);
    }
    virtual void RemoveOnValueChange(const engine::Callback<T>& cb) {
        DataProvider<T>::UnregisterOnValueChange(DataKey(dataKey), cb);
    }
    template <class C, class M>
    void AddOnValueChange(C* target, M method) {
        // Ends in the virtual overload, so an override of that one also receives these calls.
        // Removal finds the entry by comparing callbacks, so it needs the same target and method.
        AddOnValueChange(engine::Callback<T>(target, method));
    }
    template <class C, class M>
    void RemoveOnValueChange(C* target, M method) {
        RemoveOnValueChange(engine::Callback<T>(target, method));
    }
    virtual bool TryGetValue(T& out) const { return DataProvider<T>::TryGetValue(DataKey(dataKey), out); }
};

class IntDataAccessor : public DataAccessor<int> {
public:
    using DataAccessor<int>::DataAccessor;
};
class BoolDataAccessor : public DataAccessor<bool> {
public:
    using DataAccessor<bool>::DataAccessor;
};
class FloatDataAccessor : public DataAccessor<float> {
public:
    using DataAccessor<float>::DataAccessor;
};
class StringDataAccessor : public DataAccessor<std::string> {
public:
    using DataAccessor<std::string>::DataAccessor;
};
class DoubleDataAccessor : public DataAccessor<double> {
public:
    using DataAccessor<double>::DataAccessor;
};
class Vector2DataAccessor : public DataAccessor<engine::Vector2> {
public:
    using DataAccessor<engine::Vector2>::DataAccessor;
};
class Vector3DataAccessor : public DataAccessor<engine::Vector3> {
public:
    using DataAccessor<engine::Vector3>::DataAccessor;
};
class QuaternionDataAccessor : public DataAccessor<engine::Quaternion> {
public:
    using DataAccessor<engine::Quaternion>::DataAccessor;
};

class EventAccessorBase {
public:
    std::string eventKey;
    EventAccessorBase() = default;
    explicit EventAccessorBase(std::string key) : eventKey(std::move(key)) {}
    virtual ~EventAccessorBase() = default;
    virtual void Invoke() = 0;
};

template <class T = void>
class EventAccessor;

template <>
class EventAccessor<void> : public EventAccessorBase {
public:
    using EventAccessorBase::EventAccessorBase;
    void Invoke() override { EventProvider<>::Invoke(DataKey(eventKey)); }
    // Needs no existing event: the subscriber set is created under the key on the first
    // registration.
    virtual void AddOnInvoked(const engine::Callback<>& cb) { EventProvider<>::RegisterEvent(DataKey(eventKey), cb); }
    virtual void RemoveOnInvoked(const engine::Callback<>& cb) {
        EventProvider<>::UnregisterEvent(DataKey(eventKey), cb);
    }
};

template <class T>
class EventAccessor : public EventAccessorBase {
public:
    using EventAccessorBase::EventAccessorBase;
    // Raising without a payload does nothing for a payload event.
    void Invoke() override {}
    virtual void AddOnInvoked(const engine::Callback<T>& cb) { EventProvider<T>::RegisterEvent(DataKey(eventKey), cb); }
    virtual void RemoveOnInvoked(const engine::Callback<T>& cb) {
        EventProvider<T>::UnregisterEvent(DataKey(eventKey), cb);
    }
    // Typed subscribers only (no raw notification).
    virtual void Invoke(const T& v) { EventProvider<T>::Invoke(DataKey(eventKey), v); }
};

}  // namespace game
