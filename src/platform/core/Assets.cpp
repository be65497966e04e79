/*
 * Keeps the table of assets by name and makes each on demand. LoadDirectory turns files into
 * declarations that hold only parsed JSON; FindAny later runs the loader for the declared type,
 * and that loader may come back into FindAny through its context. A type must therefore be
 * registered before the first lookup of such an asset, though not before loading. Checks using
 * ForEachDeclared and Refuse belong between loading and first use. The table owns the assets and
 * callers get raw pointers; nothing here locks.
 */
#include "platform/core/Assets.h"

#include "platform/core/AssetLoadContext.h"
#include "platform/core/AssetRoot.h"

namespace engine {

namespace {
// A file named only ".json" does not count, so cutting five characters off an accepted path leaves
// a name.
bool IsJsonFile(const std::string& rel) {
    const size_t slash = rel.find_last_of('/');
    const std::string_view file = std::string_view(rel).substr(slash == std::string::npos ? 0 : slash + 1);
    return file.size() > 5 && file.substr(file.size() - 5) == ".json";
}
}  // namespace

// A field holding null is present and is returned as it is; the type check comes later. The
// reference points into the context's JSON.
const nlohmann::json& AssetLoadContext::Field(std::string_view field) const {
    auto it = json_.find(std::string(field));
    if (it == json_.end()) Fail(field, "a value, but the field is missing");
    return *it;
}

void AssetLoadContext::Fail(std::string_view field, std::string_view expected) const {
    std::string found;
    if (auto it = json_.find(std::string(field)); it != json_.end()) {
        found = it->dump();
        // 77 characters and the three dots make 80, so a large object does not swamp the message.
        if (found.size() > 80) found = found.substr(0, 77) + "...";
        found = ", found " + found;
    }
    throw AssetError(file_ + ": asset '" + name_ + "', field '" + std::string(field) + "': expected " +
                     std::string(expected) + found);
}

AssetRegistry& AssetRegistry::Get() {
    // Constructed at the first call, so code that runs before main can register types whatever the
    // initialisation order.
    static AssetRegistry r;
    return r;
}

// Registering a type name again replaces its loader.
void AssetRegistry::RegisterType(const std::string& typeName, Loader loader) { loaders_[typeName] = std::move(loader); }

std::string AssetRegistry::DefaultRoot() {
    std::string root = FindAssetRoot();
    if (!root.empty()) return root;
    std::string looked;
    for (const std::string& c : AssetRootCandidates()) looked += (looked.empty() ? "" : ", ") + c;
    throw AssetError("no asset folder found (looked in: " + looked + "; set MEGASTOMP_ASSETS)");
}

// Throws at the first bad file or entry, and whatever was declared before it stays in the table.
// Loading the same folder again without Clear fails on the first name already declared.
void AssetRegistry::LoadDirectory(const std::string& root) {
    std::vector<std::string> listed;
    std::string error;
    if (!FileSystem::ListFiles(root, listed, error)) throw AssetError(error);
    for (const std::string& rel : listed) {
        if (!IsJsonFile(rel)) continue;
        std::string text;
        if (!FileSystem::ReadText(JoinPath(root, rel), text, &error))
            throw AssetError(rel + ": cannot be read: " + error);
        nlohmann::json doc;
        try {
            doc = nlohmann::json::parse(text);
        } catch (const nlohmann::json::parse_error& e) {
            throw AssetError(rel + ": malformed JSON: " + e.what());
        }
        if (!doc.is_object()) throw AssetError(rel + ": expected a JSON object");
        // Takes the entry by value so that it can be moved into the table, and returns the final
        // name, which the alias below needs.
        auto declare = [&](nlohmann::json entry, const std::string& defaultName) {
            if (!entry.is_object()) throw AssetError(rel + ": expected each asset to be a JSON object");
            std::string name = defaultName;
            if (entry.contains("name")) {
                if (!entry["name"].is_string()) throw AssetError(rel + ": field 'name': expected a text");
                name = entry["name"].get<std::string>();
            }
            if (name.empty()) throw AssetError(rel + ": an asset in a list needs a 'name'");
            if (!entry.contains("type") || !entry["type"].is_string())
                throw AssetError(rel + ": asset '" + name + "', field 'type': expected the asset's type name");
            std::string type = entry["type"].get<std::string>();
            // Tested before the assignment, so the first declaration survives and the message can
            // name both files.
            if (declared_.count(name))
                throw AssetError(rel + ": asset '" + name + "' is already declared in " + declared_[name].file);
            declared_[name] =
                Declared{type, rel, std::make_shared<const nlohmann::json>(std::move(entry)), nullptr, false};
            return name;
        };
        if (doc.contains("assets")) {
            if (!doc["assets"].is_array()) throw AssetError(rel + ": field 'assets': expected a list");
            // The empty default makes "name" compulsory inside a list, where the file name cannot
            // tell the entries apart.
            for (auto& entry : doc["assets"]) declare(entry, "");
        } else {
            const std::string alias = rel.substr(0, rel.size() - 5);  // the path without ".json"
            const size_t slash = alias.find_last_of('/');
            // "Config/GameParams.json" has the alias "Config/GameParams" and the default name
            // "GameParams". If the entry names itself "Params", the alias leads to "Params".
            std::string name = declare(doc, slash == std::string::npos ? alias : alias.substr(slash + 1));
            aliases_[alias] = name;
        }
    }
}

// Using a name that is already taken replaces that asset and destroys the old one, ending the life
// of pointers to it. The name is moved last because it is the table key first.
Asset* AssetRegistry::Add(std::string name, std::unique_ptr<Asset> asset) {
    Asset* raw = asset.get();
    Declared& d = declared_[name];
    d.type = raw->TypeName();
    d.made = std::move(asset);
    raw->name = std::move(name);
    return raw;
}

// True means declared, not usable: FindAny can still throw when the asset has to be made.
bool AssetRegistry::Contains(std::string_view name) const {
    return declared_.find(name) != declared_.end() || aliases_.find(name) != aliases_.end();
}

Asset* AssetRegistry::FindAny(std::string_view requested) {
    // Declared names win over aliases, so an alias is tried only when no asset has that exact
    // name.
    auto it = declared_.find(requested);
    if (it == declared_.end()) {
        auto al = aliases_.find(requested);
        if (al != aliases_.end()) it = declared_.find(al->second);
    }
    if (it == declared_.end()) throw AssetError("asset '" + std::string(requested) + "' does not exist");
    // Nested lookups and additions during loading leave this reference valid, because map elements
    // stay where they are.
    Declared& d = it->second;
    if (d.made) return d.made.get();
    if (!d.refused.empty()) throw AssetError(d.refused);
    // If A's loader asks for B and B's loader asks for A, the inner lookup finds A still being
    // made and stops the endless recursion.
    if (d.making) throw AssetError(d.file + ": asset '" + it->first + "' refers to itself through its references");
    auto loader = loaders_.find(d.type);
    if (loader == loaders_.end())
        throw AssetError(d.file + ": asset '" + it->first + "', field 'type': unknown type '" + d.type + "'");
    d.making = true;
    std::unique_ptr<Asset> made;
    try {
        AssetLoadContext ctx(*this, *d.json, d.file, it->first);
        made = loader->second(ctx);
    } catch (...) {
        // Without the reset, a later lookup would report a cycle instead of the real failure.
        d.making = false;
        throw;
    }
    d.making = false;
    made->name = it->first;
    made->sourceFile = d.file;
    d.made = std::move(made);
    return d.made.get();
}

std::vector<std::string> AssetRegistry::ValidateAll() {
    std::vector<std::string> errors;
    // A failure does not stop the loop. An asset whose loader needs a broken one fails too, so one
    // mistake can give several messages.
    for (auto& [name, d] : declared_) {
        try {
            FindAny(name);
        } catch (const std::exception& e) {
            errors.push_back(e.what());
        }
    }
    return errors;
}

// Passes over assets already made, by a lookup or by Add, so it must run before first use to see
// everything loaded from files.
void AssetRegistry::ForEachDeclared(
    const std::function<void(const std::string&, const std::string&, const nlohmann::json&)>& visit) const {
    for (auto& [name, d] : declared_)
        if (!d.made && d.json) visit(name, d.file, *d.json);
}

// Does nothing for an unknown name or an asset already made, and does not follow aliases. An empty
// `why` leaves the asset allowed.
void AssetRegistry::Refuse(const std::string& name, std::string why) {
    auto it = declared_.find(name);
    if (it != declared_.end() && !it->second.made) it->second.refused = std::move(why);
}

std::vector<std::string> AssetRegistry::DeclaredNames() const {
    std::vector<std::string> out;
    for (auto& [name, d] : declared_) out.push_back(name);
    return out;
}

std::vector<std::string> AssetRegistry::DeclaredNamesOfType(const std::string& typeName) const {
    std::vector<std::string> out;
    for (auto& [name, d] : declared_)
        if (d.type == typeName) out.push_back(name);
    return out;
}

// Destroys the assets, so pointers to them must be dropped first. Loaders stay registered, ready
// for another LoadDirectory.
void AssetRegistry::Clear() {
    declared_.clear();
    aliases_.clear();
    replaced_.clear();
}

}  // namespace engine
