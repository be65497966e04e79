/*
 * Forwards typed reads and writes to the settings store, and holds the tables behind the value
 * bindings. The binding templates in the header fetch a getter and setter pair by type from
 * EntryFor; those that guard against binding an object twice also note it in one of the two lists.
 * Both lists are emptied when the process state is reset, while the type table stays.
 */
#include "game/persistence/SaveData.h"

#include <charconv>

#include "platform/loop/Engine.h"
#include "platform/store/SettingsStore.h"

namespace game {

using engine::SettingsStore;

void SaveData::SetFloat(const std::string& k, float v) { SettingsStore::SetFloat(k, v); }
void SaveData::SetInt(const std::string& k, int v) { SettingsStore::SetInt(k, v); }
void SaveData::SetBool(const std::string& k, bool v) { SettingsStore::SetInt(k, v ? 1 : 0); }
void SaveData::SetString(const std::string& k, const std::string& v) { SettingsStore::SetString(k, v); }
// Kept as text, so it must be read with GetLong; SetInt64 and GetInt64 use the store's own 64-bit
// calls instead.
void SaveData::SetLong(const std::string& k, std::int64_t v) { SettingsStore::SetString(k, std::to_string(v)); }

float SaveData::GetFloat(const std::string& k, float d) { return SettingsStore::GetFloat(k, d); }
int SaveData::GetInt(const std::string& k, int d) { return SettingsStore::GetInt(k, d); }
bool SaveData::GetBool(const std::string& k, bool d) { return SettingsStore::GetInt(k, d ? 1 : 0) == 1; }
std::string SaveData::GetString(const std::string& k, const std::string& d) { return SettingsStore::GetString(k, d); }

std::int64_t SaveData::GetLong(const std::string& k, std::int64_t d) {
    // A missing key yields the default's own text, which parses back to the same number.
    std::string text = SettingsStore::GetString(k, std::to_string(d));
    std::int64_t v = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    auto [end, ec] = std::from_chars(first, last, v);
    // Checking end rejects trailing characters: "12abc" parses as 12 but stops early, so the
    // default is returned. A number too large for 64 bits sets ec.
    if (ec != std::errc() || end != last || text.empty()) {
        engine::Debug::LogErrorFormat("Stored value of '{0}' is not a whole number ('{1}'); using {2}", k, text, d);
        return d;
    }
    return v;
}

int SaveData::GetIntInRange(const std::string& k, int d, int min, int max) {
    int v = SettingsStore::GetInt(k, d);
    // Both bounds are allowed: with 1..10, 10 is kept and 0 gives the default. The default itself
    // is returned without a range check.
    if (v < min || v > max) {
        engine::Debug::LogErrorFormat("Stored value of '{0}' ({1}) is outside {2}..{3}; using {4}", k, v, min, max, d);
        return d;
    }
    return v;
}

void SaveData::SetInt64(const std::string& k, std::int64_t v) { SettingsStore::SetInt64(k, v); }
std::int64_t SaveData::GetInt64(const std::string& k, std::int64_t d) { return SettingsStore::GetInt64(k, d); }

bool SaveData::HasKey(const std::string& k) { return SettingsStore::HasKey(k); }
void SaveData::DeleteKey(const std::string& k) { SettingsStore::DeleteKey(k); }
void SaveData::DeleteAll() { SettingsStore::DeleteAll(); }
void SaveData::Save() { SettingsStore::Save(); }
void SaveData::WriteAtomically(const std::function<void()>& writes) { SettingsStore::WriteAtomically(writes); }

void SaveData::OnGameLoad() {
    RegisteredDataAccessors().clear();
    RegisteredScriptableData().clear();
}

namespace {
// The bindings are part of the process's state: a fresh process starts with none.
void ForgetBindingsWithTheProcess() {
    // A function-local static runs its initialiser once, so the handler is added a single time
    // although both list getters come through here at every call.
    static const bool registered = (engine::Engine::Get().AddProcessResetHandler(&SaveData::OnGameLoad), true);
    (void)registered;
}
}  // namespace

std::vector<std::uint64_t>& SaveData::RegisteredDataAccessors() {
    static std::vector<std::uint64_t> l;
    ForgetBindingsWithTheProcess();
    return l;
}

std::vector<engine::ObjectId>& SaveData::RegisteredScriptableData() {
    static std::vector<engine::ObjectId> l;
    ForgetBindingsWithTheProcess();
    return l;
}

std::map<std::type_index, GetSetDataBank>& SaveData::getSetDelegateDictionary() {
    static std::map<std::type_index, GetSetDataBank> table = [] {
        std::map<std::type_index, GetSetDataBank> t;
        t[typeid(int)] = {[](const std::string& k, const Boxed& d) { return Boxed::Of(GetInt(k, d.As<int>())); },
                          [](const std::string& k, const Boxed& v) { SetInt(k, v.As<int>()); }};
        t[typeid(float)] = {[](const std::string& k, const Boxed& d) { return Boxed::Of(GetFloat(k, d.As<float>())); },
                            [](const std::string& k, const Boxed& v) { SetFloat(k, v.As<float>()); }};
        t[typeid(bool)] = {[](const std::string& k, const Boxed& d) { return Boxed::Of(GetBool(k, d.As<bool>())); },
                           [](const std::string& k, const Boxed& v) { SetBool(k, v.As<bool>()); }};
        return t;
    }();
    return table;
}

// Callers keep the returned reference inside their callbacks. That works because std::map leaves
// references to entries valid when others are added, as the enumeration binding does; erasing an
// entry, or a container that relocates its elements, would break them.
const GetSetDataBank& SaveData::EntryFor(const std::type_info& type) {
    auto& t = getSetDelegateDictionary();
    auto it = t.find(type);
    if (it == t.end())
        throw std::logic_error(std::string("SaveData: values of type ") + type.name() +
                               " cannot be bound to a setting (only int, float, bool and enumerations)");
    return it->second;
}

}  // namespace game
