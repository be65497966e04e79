#pragma once
// Authored data assets: JSON files under assets/, loaded by name through one registry.
// An asset's name is its key. A file holds one asset ({"type": ..., fields}, named after the
// file unless it has "name") or several ({"assets": [ {...}, ... ]}). Assets are created on
// first use, so references between them resolve in any order; a malformed file, a missing
// field or a dangling reference fails with a message naming the file, the field and what was
// expected.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace engine {

class AssetError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Asset : public Object {
public:
    ~Asset() override = default;
    // File the asset came from ("" for assets made in code).
    std::string sourceFile;
    virtual const char* TypeName() const = 0;
};

class AssetRegistry;

// What a loader sees: the asset's JSON object with typed, checked field access.
class AssetLoadContext {
public:
    AssetLoadContext(AssetRegistry& registry, const nlohmann::json& json, std::string file, std::string name)
        : registry_(registry), json_(json), file_(std::move(file)), name_(std::move(name)) {}

    const std::string& name() const { return name_; }
    const std::string& file() const { return file_; }
    const nlohmann::json& json() const { return json_; }
    bool Has(std::string_view field) const { return json_.contains(std::string(field)); }

    // Required field of a plain type (bool, int, float, double, string, vectors, Color).
    template <class T>
    T Get(std::string_view field) const {
        const auto& j = Field(field);
        return Convert<T>(j, field);
    }
    // Optional field with a default.
    template <class T>
    T Get(std::string_view field, const T& fallback) const {
        if (!Has(field) || json_.at(std::string(field)).is_null()) return fallback;
        return Convert<T>(json_.at(std::string(field)), field);
    }
    // Required reference to another asset by name (throws on a missing asset or a wrong type).
    template <class T>
    T* GetAsset(std::string_view field) const;
    // Optional reference: null when the field is absent or null.
    template <class T>
    T* GetOptionalAsset(std::string_view field) const;
    template <class T>
    std::vector<T*> GetAssetList(std::string_view field) const;

    const nlohmann::json& Field(std::string_view field) const;
    [[noreturn]] void Fail(std::string_view field, std::string_view expected) const;

    template <class T>
    T Convert(const nlohmann::json& j, std::string_view field) const;

private:
    AssetRegistry& registry_;
    const nlohmann::json& json_;
    std::string file_;
    std::string name_;
};

class AssetRegistry {
public:
    using Loader = std::function<std::unique_ptr<Asset>(const AssetLoadContext&)>;

    static AssetRegistry& Get();

    void RegisterType(const std::string& typeName, Loader loader);
    bool HasType(const std::string& typeName) const { return loaders_.count(typeName) != 0; }

    // Reads every .json file under `root` (recursively). Files are parsed now; assets are made on
    // first use. Throws AssetError on unreadable or malformed JSON, on an entry without a type,
    // and on a name declared twice.
    void LoadDirectory(const std::string& root);
    // An asset made in code (procedural meshes, generated sprites, test fixtures).
    Asset* Add(std::string name, std::unique_ptr<Asset> asset);

    template <class T>
    T* Find(std::string_view name) {
        Asset* a = FindAny(name);
        T* t = dynamic_cast<T*>(a);
        if (!t)
            throw AssetError("asset '" + std::string(name) + "' is a " + a->TypeName() + ", expected another type");
        return t;
    }
    // Null when missing or of another type.
    template <class T>
    T* TryFind(std::string_view name) {
        if (!Contains(name)) return nullptr;
        return dynamic_cast<T*>(FindAny(name));
    }
    Asset* FindAny(std::string_view name);
    bool Contains(std::string_view name) const;

    // Makes every declared asset; returns one message per failure (empty when all are sound).
    std::vector<std::string> ValidateAll();
    // Every declared asset's parsed JSON, before anything is made (checks that must run
    // before any loader allocates).
    void ForEachDeclared(const std::function<void(const std::string& name, const std::string& file,
                                                  const nlohmann::json& json)>& visit) const;
    // The asset is never made: finding it fails with `why` (it failed a check before loading).
    void Refuse(const std::string& name, std::string why);
    std::vector<std::string> DeclaredNames() const;
    std::vector<std::string> DeclaredNamesOfType(const std::string& typeName) const;
    // Runs after each asset is made; content uses it for cross-asset checks.
    void Clear();

    // The folder the game's assets live in (MEGASTOMP_ASSETS, else the source tree's assets/).
    static std::string DefaultRoot();

    // Live tuning (development builds): the files (relative to the root) declaring assets of a
    // type whose name ends in "Tuning".
    std::vector<std::string> TuningFiles() const;
    // Reads `relativePath` under `root` again and remakes its assets. All or nothing: a file that
    // does not parse, adds, drops or retypes an asset, or whose asset fails its loader keeps every
    // old value and returns false with the reason. Replaced assets stay alive (objects built from
    // them keep valid pointers); later lookups get the new ones.
    bool ReloadFile(const std::string& root, const std::string& relativePath, std::string& error);

private:
    struct Declared {
        std::string type;
        std::string file;
        nlohmann::json json;
        std::unique_ptr<Asset> made;
        bool making = false;
        std::string refused;  // why it must not be made ("" when it may)
    };
    std::map<std::string, Loader> loaders_;
    std::map<std::string, Declared, std::less<>> declared_;
    std::map<std::string, std::string, std::less<>> aliases_;  // "Config/GameParams" -> name
    std::vector<std::unique_ptr<Asset>> replaced_;              // superseded by a reload
};

// Reads text files; the Android port swaps in an APK asset reader.
class FileSystem {
public:
    static bool ReadText(const std::string& path, std::string& out);
    static bool WriteText(const std::string& path, const std::string& text);
    static bool AppendLine(const std::string& path, const std::string& line);
    static bool Exists(const std::string& path);
    static bool CreateDirectories(const std::string& path);
};

// ---- template bodies ----

template <class T>
T* AssetLoadContext::GetAsset(std::string_view field) const {
    const auto& j = Field(field);
    if (!j.is_string()) Fail(field, "the name of an asset");
    std::string ref = j.get<std::string>();
    if (!registry_.Contains(ref)) Fail(field, "an existing asset, but '" + ref + "' does not exist");
    T* t = dynamic_cast<T*>(registry_.FindAny(ref));
    if (!t) Fail(field, "an asset of another type than '" + ref + "'");
    return t;
}

template <class T>
T* AssetLoadContext::GetOptionalAsset(std::string_view field) const {
    if (!Has(field) || json_.at(std::string(field)).is_null()) return nullptr;
    return GetAsset<T>(field);
}

template <class T>
std::vector<T*> AssetLoadContext::GetAssetList(std::string_view field) const {
    std::vector<T*> out;
    if (!Has(field)) return out;
    const auto& arr = json_.at(std::string(field));
    if (!arr.is_array()) Fail(field, "a list of asset names");
    for (size_t i = 0; i < arr.size(); ++i) {
        std::string f = std::string(field) + "[" + std::to_string(i) + "]";
        if (!arr[i].is_string()) Fail(f, "the name of an asset");
        std::string ref = arr[i].get<std::string>();
        if (!registry_.Contains(ref)) Fail(f, "an existing asset, but '" + ref + "' does not exist");
        T* t = dynamic_cast<T*>(registry_.FindAny(ref));
        if (!t) Fail(f, "an asset of another type than '" + ref + "'");
        out.push_back(t);
    }
    return out;
}

template <class T>
T AssetLoadContext::Convert(const nlohmann::json& j, std::string_view field) const {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Fail(field, "true or false");
        return j.get<bool>();
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        if (!j.is_number_integer()) Fail(field, "an integer");
        return static_cast<T>(j.get<long long>());
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) Fail(field, "a number");
        return j.get<T>();
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!j.is_string()) Fail(field, "a text");
        return j.get<std::string>();
    } else if constexpr (std::is_same_v<T, Vector2>) {
        if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) Fail(field, "[x, y]");
        return {j[0].get<float>(), j[1].get<float>()};
    } else if constexpr (std::is_same_v<T, Vector3>) {
        if (!j.is_array() || j.size() != 3) Fail(field, "[x, y, z]");
        for (auto& e : j)
            if (!e.is_number()) Fail(field, "[x, y, z]");
        return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
    } else if constexpr (std::is_same_v<T, Color>) {
        Color c;
        if (j.is_string() && Color::TryParseHtml(j.get<std::string>(), c)) return c;
        if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
            for (auto& e : j)
                if (!e.is_number()) Fail(field, "a colour: \"RRGGBB\" or [r, g, b(, a)]");
            return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.f};
        }
        Fail(field, "a colour: \"RRGGBB\" or [r, g, b(, a)]");
    } else if constexpr (std::is_same_v<T, std::vector<float>> || std::is_same_v<T, std::vector<int>> ||
                         std::is_same_v<T, std::vector<std::string>> || std::is_same_v<T, std::vector<Vector3>>) {
        if (!j.is_array()) Fail(field, "a list");
        T out;
        for (size_t i = 0; i < j.size(); ++i)
            out.push_back(Convert<typename T::value_type>(j[i], std::string(field) + "[" + std::to_string(i) + "]"));
        return out;
    } else {
        static_assert(sizeof(T) == 0, "unsupported field type");
    }
}

}  // namespace engine
