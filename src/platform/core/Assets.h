#pragma once
// Authored data assets: JSON files under assets/, loaded by name through one registry.
// An asset's name is its key. A file holds one asset ({"type": ..., fields}, named after the
// file unless it has "name") or several ({"assets": [ {...}, ... ]}). Assets are created on
// first use, so references between them resolve in any order; a malformed file, a missing
// field or a dangling reference fails with a message naming the file, the field and what was
// expected. Loaders include platform/core/AssetLoadContext.h, which brings the JSON parser;
// this header only declares it, so the many files that name an asset type stay light.
#include <nlohmann/json_fwd.hpp>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/FileSystem.h"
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

class AssetLoadContext;  // platform/core/AssetLoadContext.h: what a loader sees

class AssetRegistry {
public:
    using Loader = std::function<std::unique_ptr<Asset>(const AssetLoadContext&)>;

    static AssetRegistry& Get();

    void RegisterType(const std::string& typeName, Loader loader);
    bool HasType(const std::string& typeName) const { return loaders_.count(typeName) != 0; }

    // Reads every .json file under `root` (recursively), as the asset index lists them
    // (FileSystem::ListFiles). Files are parsed now; assets are made on first use. Throws
    // AssetError when no index covers the folder, on unreadable or malformed JSON, on an entry
    // without a type, and on a name declared twice.
    void LoadDirectory(const std::string& root);
    // An asset made in code (procedural meshes, generated sprites, test fixtures).
    Asset* Add(std::string name, std::unique_ptr<Asset> asset);

    template <class T>
    T* Find(std::string_view name) {
        Asset* a = FindAny(name);
        T* t = dynamic_cast<T*>(a);
        if (!t) throw AssetError("asset '" + std::string(name) + "' is a " + a->TypeName() + ", expected another type");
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

    // The folder the game's assets live in, found at run time (platform/core/AssetRoot.h). Throws
    // AssetError naming the places looked in when there is none.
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
        std::shared_ptr<const nlohmann::json> json;  // shared: the full JSON type stays out of this header
        std::unique_ptr<Asset> made;
        bool making = false;
        std::string refused;  // why it must not be made ("" when it may)
    };
    std::map<std::string, Loader> loaders_;
    std::map<std::string, Declared, std::less<>> declared_;
    std::map<std::string, std::string, std::less<>> aliases_;  // "Config/GameParams" -> name
    std::vector<std::unique_ptr<Asset>> replaced_;             // superseded by a reload
};

}  // namespace engine
