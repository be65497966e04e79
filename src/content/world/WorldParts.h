#pragma once
// Small helpers the world content is assembled with.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace content::parts {

// The shared material of a "Material" asset; an error and a plain grey stand-in when missing.
std::shared_ptr<engine::Material> Mat(const std::string& name);

// A child with a mesh renderer.
engine::MeshRenderer* Model(const std::string& name, engine::Transform* parent, std::shared_ptr<engine::Mesh> mesh,
                            std::shared_ptr<engine::Material> material,
                            const engine::Vector3& position = engine::Vector3(0),
                            const engine::Vector3& scale = engine::Vector3(1));

// The entries of one asset type declared in the JSON files of a folder under the assets root,
// read before the registry has loaded them (template names must exist before the level assets
// are made). Files that do not parse are skipped here: the registry reports them.
std::vector<nlohmann::json> DeclaredEntries(const std::string& folder, const std::string& type);
// A text member of a declared entry, "" when it is absent or not a text: the entries are read
// before the assets are checked, and a damaged one is reported by the check, not thrown here.
std::string TextMember(const nlohmann::json& entry, const char* key);

}  // namespace content::parts
