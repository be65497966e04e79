// Reloading tuning files while the game runs (development builds).
#include "platform/core/Assets.h"

#include "platform/core/AssetLoadContext.h"

namespace engine {
namespace {
// "world/Tuning.json" -> "Tuning".
std::string FileStem(const std::string& rel) {
    // A dot counts only after the first character of the file name: "v1.2/Tuning" gives "Tuning",
    // and ".json" stays whole.
    const size_t slash = rel.find_last_of('/'), start = slash == std::string::npos ? 0 : slash + 1;
    const size_t dot = rel.find_last_of('.');
    return rel.substr(start, dot != std::string::npos && dot > start ? dot - start : std::string::npos);
}

// A type called just "Tuning" counts as well. The size test comes first because the subtraction
// would wrap for shorter names.
bool IsTuningType(const std::string& type) {
    const std::string suffix = "Tuning";
    return type.size() >= suffix.size() && type.compare(type.size() - suffix.size(), suffix.size(), suffix) == 0;
}
}  // namespace

std::vector<std::string> AssetRegistry::TuningFiles() const {
    std::vector<std::string> files;
    // Assets added in code have no file and are skipped; a file declaring several tuning assets is
    // listed once.
    for (const auto& [name, d] : declared_)
        if (IsTuningType(d.type) && !d.file.empty() && std::find(files.begin(), files.end(), d.file) == files.end())
            files.push_back(d.file);
    return files;
}

// Builds the new assets aside in `made` and swaps them in only after the last one has succeeded,
// so each early return comes before any entry is replaced.
bool AssetRegistry::ReloadFile(const std::string& root, const std::string& rel, std::string& error) {
    std::string text;
    if (!FileSystem::ReadText(JoinPath(root, rel), text)) {
        error = rel + ": cannot be read";
        return false;
    }
    nlohmann::json doc;
    try {
        doc = nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& e) {
        error = rel + ": malformed JSON: " + e.what();
        return false;
    }
    // The entries the file declares now, by name.
    std::vector<std::pair<std::string, nlohmann::json>> entries;
    // An entry without a text name gets "" here and is refused below as not declared by this file.
    if (doc.is_object() && doc.contains("assets") && doc["assets"].is_array()) {
        for (auto& e : doc["assets"])
            entries.emplace_back(
                e.is_object() && e.contains("name") && e["name"].is_string() ? e["name"].get<std::string>() : "", e);
    } else if (doc.is_object()) {
        entries.emplace_back(
            doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>() : FileStem(rel), doc);
    }
    // Compares counts only: going from three assets to two stops here, while a renamed asset keeps
    // the count and is caught by the lookup in the loop.
    size_t before = 0;
    for (const auto& [name, d] : declared_) before += d.file == rel ? 1 : 0;
    if (entries.size() != before) {
        error = rel + ": a reload cannot add or remove assets (restart the game for that)";
        return false;
    }
    // The Declared pointers stay valid while loaders run, because a std::map does not move its
    // elements when others are inserted.
    std::vector<std::pair<Declared*, std::unique_ptr<Asset>>> made;
    for (auto& [name, json] : entries) {
        auto it = declared_.find(name);
        if (it == declared_.end() || it->second.file != rel) {
            error = rel + ": asset '" + name + "' was not declared by this file (restart the game to rename assets)";
            return false;
        }
        const std::string type =
            json.contains("type") && json["type"].is_string() ? json["type"].get<std::string>() : "";
        if (type != it->second.type) {
            error = rel + ": asset '" + name + "', field 'type': expected '" + it->second.type +
                    "' (a reload cannot retype)";
            return false;
        }
        auto loader = loaders_.find(type);
        if (loader == loaders_.end()) {
            error = rel + ": asset '" + name + "', field 'type': unknown type '" + type + "'";
            return false;
        }
        try {
            // The loader is called directly because FindAny would hand back the asset already made
            // from the old JSON.
            AssetLoadContext ctx(*this, json, rel, name);
            std::unique_ptr<Asset> asset = loader->second(ctx);
            asset->name = name;
            asset->sourceFile = rel;
            made.emplace_back(&it->second, std::move(asset));
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
    // `made` and `entries` match index by index, since each pass of the loop above either appended
    // one asset or returned. The JSON is moved out only now, as the loaders were reading it until
    // then.
    for (size_t i = 0; i < made.size(); ++i) {
        Declared& d = *made[i].first;
        d.json = std::make_shared<const nlohmann::json>(std::move(entries[i].second));
        // The old asset is kept until Clear empties replaced_, so raw pointers to it stay valid.
        // An asset that was never made has nothing to keep.
        if (d.made) replaced_.push_back(std::move(d.made));
        d.made = std::move(made[i].second);
    }
    return true;
}

}  // namespace engine
