#pragma once
// The registry through which the game reads and writes its persistent settings: typed
// get/set for single keys, and bindings that tie a data-bank value to a key (loaded once at
// registration, written back on every change).
//   bool  -> int 1/0 (reads true only for exactly 1)
//   long  -> decimal text
#include <cstdint>
#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "game/foundation/DataAccessor.h"
#include "game/foundation/ScriptableData.h"
#include "platform/core/Log.h"
#include "platform/store/SettingsStore.h"

namespace game {

struct GetSetDataBank {
    std::function<Boxed(const std::string& key, const Boxed& defaultValue)> Get;
    std::function<void(const std::string& key, const Boxed& value)> Set;
};

class SaveData {
public:
    static void SetFloat(const std::string& key, float value);
    static void SetInt(const std::string& key, int value);
    static void SetBool(const std::string& key, bool value);
    static void SetString(const std::string& key, const std::string& value);
    static void SetLong(const std::string& key, std::int64_t value);
    static float GetFloat(const std::string& key, float defaultValue = 0.f);
    static int GetInt(const std::string& key, int defaultValue = 0);
    static bool GetBool(const std::string& key, bool defaultValue = false);
    static std::string GetString(const std::string& key, const std::string& defaultValue = {});
    // A stored text that is not a decimal 64-bit integer reads as the default (with an error
    // log): a damaged value must never break every launch.
    static std::int64_t GetLong(const std::string& key, std::int64_t defaultValue = 0);
    // A stored int outside [min, max] reads as the default with an error line (a damaged or
    // hand-edited save must not start the game at level -4).
    static int GetIntInRange(const std::string& key, int defaultValue, int min, int max);
    // A 64-bit integer stored natively (balances and counters that must not wrap).
    static void SetInt64(const std::string& key, std::int64_t value);
    static std::int64_t GetInt64(const std::string& key, std::int64_t defaultValue = 0);
    // Writes made while one is alive land together or not at all.
    using Transaction = engine::SettingsStore::Transaction;
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    // The writes made by `writes` are kept all together or not at all (a crash inside keeps none).
    static void WriteAtomically(const std::function<void()>& writes);

    template <class T>
    static void RegisterSavedDataAccessor(DataAccessor<T>& data, T defaultValue = T{});
    template <class T>
    static void RegisterSavedDataBank(ScriptableData<T>* data, T defaultValue = T{});
    template <class T>
    static void RegisterSavedDataBank(ScriptableData<T>* data, const std::string& name, T defaultValue);
    template <class T>
    static void RegisterSavedDataBankEnum(ScriptableData<T>* data, T defaultValue = T{});

    // Clears the registration lists (once per process, after the boot scene loaded).
    static void OnGameLoad();

    // The bindings made since the game loaded: accessors by their identity, data assets by their
    // object id, so one made where a destroyed one lay is bound afresh.
    static std::vector<std::uint64_t>& RegisteredDataAccessors();
    static std::vector<engine::ObjectId>& RegisteredScriptableData();
    static std::map<std::type_index, GetSetDataBank>& getSetDelegateDictionary();

private:
    static const GetSetDataBank& EntryFor(const std::type_info& type);
    template <class T>
    static void Bind(ScriptableData<T>* data, const std::string& key, T defaultValue);
};

// ---- template bodies ----

template <class T>
void SaveData::RegisterSavedDataAccessor(DataAccessor<T>& data, T defaultValue) {
    auto& list = RegisteredDataAccessors();
    if (std::find(list.begin(), list.end(), data.identity.value()) != list.end()) return;
    const GetSetDataBank& entry = EntryFor(typeid(T));
    std::string key = data.dataKey;
    // Identity: the accessor's address, so binding twice can never subscribe twice.
    data.AddOnValueChange(engine::Callback<T>::Lambda(&data, 0, [key, &entry](T v) { entry.Set(key, Boxed::Of(v)); }));
    T v = entry.Get(key, Boxed::Of(defaultValue)).template As<T>();
    data.SetValue(v);
    list.push_back(data.identity.value());
}

template <class T>
void SaveData::Bind(ScriptableData<T>* data, const std::string& key, T defaultValue) {
    const GetSetDataBank& entry = EntryFor(typeid(T));
    data->AddOnRawValueChange(engine::Callback<Boxed>::Lambda(data, 1, [key, &entry](const Boxed& v) {
        if (v.has_value()) entry.Set(key, v);
    }));
    T v = entry.Get(key, Boxed::Of(defaultValue)).template As<T>();
    data->SetValue(v);
}

template <class T>
void SaveData::RegisterSavedDataBank(ScriptableData<T>* data, T defaultValue) {
    if (!data) return;
    auto& list = RegisteredScriptableData();
    if (std::find(list.begin(), list.end(), data->GetInstanceID()) != list.end()) return;
    Bind<T>(data, data->name, defaultValue);
    list.push_back(data->GetInstanceID());
}

template <class T>
void SaveData::RegisterSavedDataBank(ScriptableData<T>* data, const std::string& name, T defaultValue) {
    if (!data) return;
    Bind<T>(data, name, defaultValue);
}

template <class T>
void SaveData::RegisterSavedDataBankEnum(ScriptableData<T>* data, T defaultValue) {
    static_assert(std::is_enum_v<T>, "RegisterSavedDataBankEnum is for enumeration values");
    auto& table = getSetDelegateDictionary();
    if (!table.count(typeid(T))) {
        const GetSetDataBank& ints = table.at(typeid(int));
        table[typeid(T)] = GetSetDataBank{
            [&ints](const std::string& key, const Boxed& d) {
                int stored = ints.Get(key, Boxed::Of(static_cast<int>(d.template As<T>()))).template As<int>();
                return Boxed::Of(static_cast<T>(stored));
            },
            [&ints](const std::string& key, const Boxed& v) {
                ints.Set(key, Boxed::Of(static_cast<int>(v.template As<T>())));
            }};
    }
    RegisterSavedDataBank<T>(data, defaultValue);
}

}  // namespace game
