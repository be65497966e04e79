#pragma once
// The presentation every catalogue entry shares: icon, tint, display name and description.
// Sprites and materials are named; content generates them and resolves the names.
#include <string>

#include "platform/core/Assets.h"
#include "platform/core/Math.h"

namespace game {

class MetaItem : public engine::Asset {
public:
    const char* TypeName() const override { return "MetaItem"; }

    std::string icon;  // sprite name, e.g. "Icon_Zilla"
    engine::Color iconColor = engine::Color::White();
    std::string iconMaterial;  // material name; empty for the default UI material
    std::string t_name;        // display name
    std::string description;

    const std::string& Name() const { return t_name; }
    const std::string& Description() const { return description; }
    const std::string& Icon() const { return icon; }
    const engine::Color& IconColor() const { return iconColor; }
    const std::string& IconMaterial() const { return iconMaterial; }
    engine::ObjectId ID() const { return GetInstanceID(); }
};

// A rarity tier. Its text form, "<asset name> (ItemRarity)", is part of the stored
// random-unlock price keys, so it must never change.
class ItemRarity : public engine::Asset {
public:
    static constexpr const char* kFullTypeName = "ItemRarity";
    const char* TypeName() const override { return "ItemRarity"; }
    std::string label;
    std::string ToString() const { return name + " (" + kFullTypeName + ")"; }
};

}  // namespace game
