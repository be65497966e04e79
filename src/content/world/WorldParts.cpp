/*
 * Small helpers for building world content: finding a material, making a drawn child object, and
 * reading which assets a folder declares. DeclaredEntries reads the JSON files directly, so names
 * can be gathered without the loaded assets, and it uses TextMember to tolerate missing fields.
 */
#include "content/world/WorldParts.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/render/MaterialAsset.h"

namespace content::parts {

std::shared_ptr<engine::Material> Mat(const std::string& name) {
    if (auto m = engine::FindMaterialAsset(name)) return m;
    engine::Debug::LogErrorFormat("World content: no material named '{0}'", name);
    // Made once, on the first miss, and shared by every missing name after that, so callers get a
    // material they can use and a change to it shows on all of them. The error is logged on each
    // miss.
    static auto standIn = [] {
        auto m = std::make_shared<engine::Material>();
        m->name = "Missing";
        m->SetColorMain({0.6f, 0.6f, 0.6f, 1});
        return m;
    }();
    return standIn;
}

engine::MeshRenderer* Model(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material, const engine::Vector3& position,
                            const engine::Vector3& scale) {
    auto* g = engine::GameObject::Create(name, parent);
    g->transform()->SetLocalPosition(position);
    g->transform()->SetLocalScale(scale);
    auto* r = g->AddComponent<engine::MeshRenderer>();
    r->mesh = std::move(mesh);
    r->SetMaterial(std::move(material));
    return r;
}

// A missing key and a value that isn't text both give an empty string, so callers need only one
// check.
std::string TextMember(const nlohmann::json& entry, const char* key) {
    auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::vector<nlohmann::json> DeclaredEntries(const std::string& folder, const std::string& type) {
    std::vector<nlohmann::json> out;
    const std::string dir = engine::JoinPath(engine::AssetRegistry::DefaultRoot(), folder);
    std::vector<std::string> listed;
    std::string error;
    // No index: the registry's load of the same folder reports it.
    if (!engine::FileSystem::ListFiles(dir, listed, error)) return out;
    for (const std::string& file : listed) {
        // The folder's own files, not those of folders inside it.
        constexpr std::string_view kJson = ".json";
        // The size test also rejects a file called just ".json", which would leave no name.
        if (file.find('/') != std::string::npos || file.size() <= kJson.size() ||
            file.compare(file.size() - kJson.size(), kJson.size(), kJson) != 0)
            continue;
        std::string text;
        if (!engine::FileSystem::ReadText(engine::JoinPath(dir, file), text)) continue;
        // Parsing with exceptions turned off gives a discarded value for bad JSON, so one broken
        // file is skipped and the rest are still read.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (doc.is_discarded() || !doc.is_object()) continue;
        auto consider = [&](const nlohmann::json& entry, const std::string& fallbackName) {
            if (!entry.is_object() || TextMember(entry, "type") != type) return;
            nlohmann::json copy = entry;
            // A file holding one asset lends it its name, so "harbour.json" gives "harbour".
            // Entries in an "assets" list get an empty name instead, which RegisterLevelTemplates
            // skips.
            if (!copy.contains("name")) copy["name"] = fallbackName;
            out.push_back(std::move(copy));
        };
        if (doc.contains("assets") && doc["assets"].is_array())
            for (const auto& entry : doc["assets"]) consider(entry, "");
        else
            consider(doc, file.substr(0, file.size() - kJson.size()));
    }
    return out;
}

}  // namespace content::parts
