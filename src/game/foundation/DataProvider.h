#pragma once
// The data bank's process-wide stores: values by key, subscriber sets by key, and one
// service slot per interface. Created on first use; they last for the life of the process
// (scene loads keep them) and Engine::ResetProcess clears them all. Subscriber sets have set
// semantics (same target and method = one entry).
#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/foundation/Boxed.h"
#include "platform/core/Callback.h"

namespace game {

// A data-bank key: an asset name (or accessor key text), or an asset object itself when the
// asset does not use its name as key.
struct DataKey {
    std::string name;
    const void* object = nullptr;
    DataKey() = default;
    DataKey(std::string n) : name(std::move(n)) {}
    DataKey(const char* n) : name(n) {}
    static DataKey ForObject(const void* o) {
        DataKey k;
        k.object = o;
        return k;
    }
    bool operator==(const DataKey& o) const { return object == o.object && name == o.name; }
    std::string Describe() const { return object ? "<asset object>" : name; }
};

struct DataKeyHash {
    size_t operator()(const DataKey& k) const {
        return std::hash<std::string>()(k.name) ^ (std::hash<const void*>()(k.object) << 1);
    }
};

// Each store registers how to clear itself on first use, so one call clears every instantiation.
class DataBankStores {
public:
    static void Register(void (*clear)());
    static void ClearAll();
};

class MissingEntryError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Typed events and value-change subscribers: key -> set of callbacks taking T.
template <class T = void>
class EventProvider {
public:
    using CallbackT = engine::Callback<T>;
    static std::unordered_map<DataKey, std::vector<CallbackT>, DataKeyHash>& events() {
        static std::unordered_map<DataKey, std::vector<CallbackT>, DataKeyHash> e;
        static const bool registered = (DataBankStores::Register([] { events().clear(); }), true);
        (void)registered;
        return e;
    }
    static void RegisterEvent(const DataKey& key, const CallbackT& cb) {
        auto& set = events()[key];
        if (std::find(set.begin(), set.end(), cb) == set.end()) set.push_back(cb);
    }
    static void UnregisterEvent(const DataKey& key, const CallbackT& cb) {
        auto it = events().find(key);
        if (it != events().end()) std::erase(it->second, cb);
    }
    // One pass over a snapshot; an exception from a callback ends the pass and reaches the caller.
    static void Invoke(const DataKey& key, const T& v) {
        auto it = events().find(key);
        if (it == events().end() || it->second.empty()) return;
        std::vector<CallbackT> snapshot = it->second;
        for (auto& cb : snapshot) cb(v);
    }
    static size_t Count(const DataKey& key) {
        auto it = events().find(key);
        return it == events().end() ? 0 : it->second.size();
    }
};

// Payload-free events.
template <>
class EventProvider<void> {
public:
    using CallbackT = engine::Callback<>;
    static std::unordered_map<DataKey, std::vector<CallbackT>, DataKeyHash>& events() {
        static std::unordered_map<DataKey, std::vector<CallbackT>, DataKeyHash> e;
        static const bool registered = (DataBankStores::Register([] { events().clear(); }), true);
        (void)registered;
        return e;
    }
    static void RegisterEvent(const DataKey& key, const CallbackT& cb) {
        auto& set = events()[key];
        if (std::find(set.begin(), set.end(), cb) == set.end()) set.push_back(cb);
    }
    static void UnregisterEvent(const DataKey& key, const CallbackT& cb) {
        auto it = events().find(key);
        if (it != events().end()) std::erase(it->second, cb);
    }
    static void Invoke(const DataKey& key) {
        auto it = events().find(key);
        if (it == events().end() || it->second.empty()) return;
        std::vector<CallbackT> snapshot = it->second;
        for (auto& cb : snapshot) cb();
    }
    static size_t Count(const DataKey& key) {
        auto it = events().find(key);
        return it == events().end() ? 0 : it->second.size();
    }
};

// Values of type T by key. Setting an equal value stores nothing and notifies nobody.
template <class T>
class DataProvider {
public:
    static std::unordered_map<DataKey, T, DataKeyHash>& values() {
        static std::unordered_map<DataKey, T, DataKeyHash> v;
        static const bool registered = (DataBankStores::Register([] { values().clear(); }), true);
        (void)registered;
        return v;
    }
    static const T& GetValue(const DataKey& key) {
        auto it = values().find(key);
        if (it == values().end()) throw MissingEntryError("data bank: no value for key '" + key.Describe() + "'");
        return it->second;
    }
    static bool TryGetValue(const DataKey& key, T& out) {
        auto it = values().find(key);
        if (it == values().end()) return false;
        out = it->second;
        return true;
    }
    static bool Contains(const DataKey& key) { return values().count(key) != 0; }
    static void SetValue(const DataKey& key, const T& v) {
        auto it = values().find(key);
        if (it != values().end()) {
            if (it->second == v) return;
            it->second = v;
        } else {
            values().emplace(key, v);
        }
        EventProvider<T>::Invoke(key, v);
    }
    static void RegisterOnValueChange(const DataKey& key, const engine::Callback<T>& cb) {
        EventProvider<T>::RegisterEvent(key, cb);
    }
    static void UnregisterOnValueChange(const DataKey& key, const engine::Callback<T>& cb) {
        EventProvider<T>::UnregisterEvent(key, cb);
    }
};

// The raw ("object") channel.
using RawDataProvider = DataProvider<Boxed>;
using RawEventProvider = EventProvider<Boxed>;

// Marker base of service interfaces.
class IService {
public:
    virtual ~IService() = default;
};

// One global slot per interface type. A service that is an engine object is forgotten once it
// is destroyed.
template <class T>
class ServiceProvider {
public:
    static T* Value() {
        auto& s = Slot();
        if (s.ownerId && !engine::ObjectRegistry::Lookup(s.ownerId)) s = State{nullptr, 0, s.generation + 1};
        return s.value;
    }
    // Counts the services the slot has held: a handle taken under one generation is dead under
    // any other, even when a new service happens to live at the old one's address.
    static std::uint64_t Generation() {
        Value();
        return Slot().generation;
    }
    static void Set(T* value) {
        auto& s = Slot();
        engine::ObjectId owner = 0;
        if constexpr (std::is_base_of_v<engine::Object, T>)
            owner = value ? value->GetInstanceID() : 0;
        else if constexpr (std::is_polymorphic_v<T>) {
            if (auto* o = dynamic_cast<engine::Object*>(value)) owner = o->GetInstanceID();
        }
        // Setting the same service again keeps its handles; another one (even at the same
        // address: its object id differs) starts a new generation.
        if (value != s.value || owner != s.ownerId) ++s.generation;
        s.value = value;
        s.ownerId = owner;
    }
    static bool TryGetValue(T*& out) {
        T* v = Value();
        if (!v) return false;
        out = v;
        return true;
    }
    template <class Handle>
    static bool TryGetValue(Handle& out) {
        T* v = Value();
        if (!v) return false;
        out = v;
        return true;
    }

private:
    struct State {
        T* value = nullptr;
        engine::ObjectId ownerId = 0;
        std::uint64_t generation = 0;
    };
    static State& Slot() {
        static State s;
        static const bool registered = (DataBankStores::Register([] {
                                            Slot() = State{nullptr, 0, Slot().generation + 1};
                                        }),
                                        true);
        (void)registered;
        return s;
    }
};

// What a user keeps of a service it looked up: the service while it is the one the slot holds,
// null once it died or was replaced (however the addresses fall).
template <class T>
class ServiceHandle {
public:
    ServiceHandle() = default;
    ServiceHandle(T* value) { *this = value; }
    ServiceHandle& operator=(T* value) {
        value_ = value;
        generation_ = value && ServiceProvider<T>::Value() == value ? ServiceProvider<T>::Generation() : 0;
        return *this;
    }
    T* get() const {
        if (!value_ || generation_ != ServiceProvider<T>::Generation()) return nullptr;
        return value_;
    }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* value_ = nullptr;
    std::uint64_t generation_ = 0;
};

}  // namespace game
