/*
 * Mirrors values of one type between the data-bank provider and a single settings string, through
 * a static table of last known values per T. The first registration loads the table; each
 * registration then pushes a stored value into the provider and subscribes to its changes. From
 * there a change goes into the table and the whole table is written out again. A process reset
 * empties the table and lowers the flag, so the next registration loads anew.
 */
#pragma once
// Persists a whole set of same-typed data-bank values under one key, as a JSON object
// {"<data-bank key>": value, ...}. The idle upgrades keep their step counters here.
// A change is written at once (as well as on focus loss and quit), so a step bought just
// before a crash is not lost.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "game/foundation/DataProvider.h"
#include "game/foundation/ScriptableData.h"
#include "game/persistence/SaveData.h"
#include "platform/loop/Application.h"
#include "platform/loop/Engine.h"

namespace game {

template <class T>
struct DataBankTypeName;
// The primary template has no body, so a T without a specialisation fails to compile. The text
// becomes part of the stored key, here DB_System.Int32_List; changing it would leave existing
// saves unread.
template <>
struct DataBankTypeName<int> {
    static constexpr const char* value = "System.Int32";
};

template <class T>
class DataBankSaver {
public:
    static std::string DataBankSaveKey() { return std::string("DB_") + DataBankTypeName<T>::value + "_List"; }

    static void RegisterKeyForPersistence(const std::string& key) {
        if (!_initialized()) Initialise();
        auto& table = _keysToPersist();
        auto it = table.find(key);
        // The stored value goes in before the subscription, so on a key's first registration
        // restoring it does not come back through OnDataChange. A key with no stored entry keeps
        // the provider's value.
        if (it != table.end()) DataProvider<T>::SetValue(DataKey(key), it->second);
        DataProvider<T>::RegisterOnValueChange(
            DataKey(key),
            engine::Callback<T>::Lambda(&_keysToPersist(), Tag(key), [key](T v) { OnDataChange(key, v); }));
    }

    static void Initialise() {
        // Tag() yields no negative numbers, so -1 and -2 cannot collide with a key's callback.
        engine::Application::quitting().Add(
            engine::Callback<>::Lambda(&_keysToPersist(), -1, [] { OnApplicationQuit(); }));
        engine::Application::focusChanged().Add(
            engine::Callback<bool>::Lambda(&_keysToPersist(), -2, [](bool f) { OnFocusChanged(f); }));
        LoadFromSaved();
        _initialized() = true;
    }

    static void LoadFromSaved() {
        _keysToPersist().clear();
        if (!SaveData::HasKey(DataBankSaveKey())) return;
        std::string text = SaveData::GetString(DataBankSaveKey());
        try {
            auto j = nlohmann::json::parse(text);
            if (!j.is_object()) throw std::runtime_error("not an object");
            for (auto& [k, v] : j.items()) _keysToPersist()[k] = v.template get<T>();
        } catch (const std::exception& e) {
            // Entries read before the bad one are dropped too: {"a":1,"b":"x"} stores a, throws on
            // b and ends empty.
            _keysToPersist().clear();
            engine::Debug::LogErrorFormat("Stored table '{0}' cannot be read ({1}); starting from the authored values",
                                          DataBankSaveKey(), e.what());
        }
    }

    static void OnDataChange(const std::string& key, const T& v) {
        auto& table = _keysToPersist();
        auto it = table.find(key);
        // An unchanged value costs no write; a key new to the table is stored whatever its value.
        if (it != table.end() && it->second == v) return;
        table[key] = v;
        Save();
    }

    static void Save() {
        nlohmann::json j = nlohmann::json::object();
        for (auto& [k, v] : _keysToPersist()) j[k] = v;
        SaveData::SetString(DataBankSaveKey(), j.dump());
        SaveData::Save();
    }

    static void OnFocusChanged(bool hasFocus) {
        if (!hasFocus) Save();
    }
    static void OnApplicationQuit() { Save(); }

    static std::map<std::string, T>& _keysToPersist() {
        static std::map<std::string, T> m;
        // A fresh process has loaded nothing yet.
        static const bool registered = (engine::Engine::Get().AddProcessResetHandler([] {
            _keysToPersist().clear();
            _initialized() = false;
        }),
                                        true);
        (void)registered;
        return m;
    }
    static bool& _initialized() {
        static bool b = false;
        return b;
    }

private:
    static int Tag(const std::string& key) { return static_cast<int>(std::hash<std::string>()(key) & 0x7fffffff); }
};

// Extension on value assets.
template <class T>
void RegisterForPersistence(ScriptableData<T>* data) {
    if (data) DataBankSaver<T>::RegisterKeyForPersistence(data->KeyName());
}

}  // namespace game
