/*
 * Turns JSON asset descriptions into LevelTheme and EnvironmentSettings objects.
 * RegisterWorldAssetTypes ties a loader to each type name and has to run before assets of those
 * types are loaded. The loaders read top-level fields through the context, and nested list entries
 * through MaterialIn and EnumIn, which report a bad value under its full path. ApplyTo then copies
 * loaded settings into an EnvironmentManager.
 */
#include "game/world/WorldAssets.h"

#include "game/world/LevelTheme.h"
#include "platform/core/AssetLoadContext.h"
#include "platform/render/MaterialAsset.h"

namespace game {

namespace {

std::shared_ptr<engine::Material> MaterialField(const engine::AssetLoadContext& c, std::string_view field) {
    auto* m = c.GetAsset<engine::MaterialAsset>(field);
    return m->material;
}

// For values inside list entries: field serves only for the message, such as
// "themeSettings[2].skybox". Fail must not return, since the code after it relies on a string and
// a found asset.
std::shared_ptr<engine::Material> MaterialIn(const engine::AssetLoadContext& c, const nlohmann::json& j,
                                             const std::string& field) {
    if (!j.is_string()) c.Fail(field, "the name of a material");
    auto* m = engine::AssetRegistry::Get().TryFind<engine::MaterialAsset>(j.get<std::string>());
    if (!m) c.Fail(field, "a material, but '" + j.get<std::string>() + "' is none");
    return m->material;
}

// Accepts a name or its number. The names must stand in the order of enumerators that count up
// from 0, because the position found is cast to E: for the four theme names "Green" gives 1, and
// the number 2 gives Purple. An unknown name or a number such as 4 ends in Fail with the accepted
// names listed.
template <class E>
E EnumIn(const engine::AssetLoadContext& c, const nlohmann::json& j, const std::string& field,
         std::initializer_list<const char*> names) {
    int i = 0;
    if (j.is_string())
        for (const char* n : names) {
            if (j.get<std::string>() == n) return static_cast<E>(i);
            ++i;
        }
    if (j.is_number_integer() && j.get<int>() >= 0 && j.get<int>() < static_cast<int>(names.size()))
        return static_cast<E>(j.get<int>());
    std::string expected = "one of";
    for (const char* n : names) expected += std::string(" ") + n;
    c.Fail(field, expected);
}

const nlohmann::json& ListField(const engine::AssetLoadContext& c, const char* field) {
    const auto& list = c.Field(field);
    if (!list.is_array()) c.Fail(field, "a list");
    return list;
}

std::unique_ptr<engine::Asset> LoadLevelTheme(const engine::AssetLoadContext& c) {
    auto t = std::make_unique<LevelTheme>();
    t->groundMaterial = MaterialField(c, "groundMaterial");
    t->skylineMaterial = MaterialField(c, "skylineMaterial");
    t->cityMaterial = MaterialField(c, "cityMaterial");
    t->backgroundWaterMaterial = MaterialField(c, "backgroundWaterMaterial");
    t->waterMaterial = MaterialField(c, "waterMaterial");
    t->skybox = MaterialField(c, "skybox");
    // A missing fogColor keeps the default of the class.
    t->fogColor = c.Get<engine::Color>("fogColor", t->fogColor);
    return t;
}

std::unique_ptr<engine::Asset> LoadEnvironmentSettings(const engine::AssetLoadContext& c) {
    using Manager = EnvironmentManager;
    auto s = std::make_unique<EnvironmentSettings>();
    const auto& themes = ListField(c, "themeSettings");
    for (size_t i = 0; i < themes.size(); ++i) {
        std::string f = "themeSettings[" + std::to_string(i) + "]";
        const auto& e = themes[i];
        // Checked first because indexing a const JSON object with a missing key is undefined in
        // nlohmann::json.
        if (!e.is_object() || !e.contains("theme") || !e.contains("groundMaterial") || !e.contains("skybox"))
            c.Fail(f, "{\"theme\", \"groundMaterial\", \"skybox\"}");
        Manager::ThemeSettings t;
        t.theme = EnumIn<Manager::LevelTheme>(c, e["theme"], f + ".theme", {"Blue", "Green", "Purple", "Orange"});
        t.groundMaterial = MaterialIn(c, e["groundMaterial"], f + ".groundMaterial");
        t.skybox = MaterialIn(c, e["skybox"], f + ".skybox");
        // File order is kept, and it matters: when a theme occurs twice, the manager's lookup
        // takes the first entry.
        s->themeSettings.push_back(std::move(t));
    }
    const auto& bricks = ListField(c, "brickThemeSettings");
    for (size_t i = 0; i < bricks.size(); ++i) {
        std::string f = "brickThemeSettings[" + std::to_string(i) + "]";
        const auto& e = bricks[i];
        if (!e.is_object() || !e.contains("theme") || !e.contains("color1") || !e.contains("color2"))
            c.Fail(f, "{\"theme\", \"color1\", \"color2\"}");
        Manager::BrickThemeSettings b;
        b.theme = EnumIn<Manager::BrickTheme>(c, e["theme"], f + ".theme", {"YellowOrange", "BlueWhite"});
        b.color1 = MaterialIn(c, e["color1"], f + ".color1");
        b.color2 = MaterialIn(c, e["color2"], f + ".color2");
        s->brickThemeSettings.push_back(std::move(b));
    }
    s->blackSky = MaterialField(c, "blackSky");
    s->groundMaterial = MaterialField(c, "groundMaterial");
    // Kept as names and optional, unlike the materials, which are resolved here.
    s->waterPathBorders = c.Get<std::vector<std::string>>("waterPathBorders", {});
    return s;
}

}  // namespace

// Replaces the manager's lists rather than adding to them; the copied entries share their
// materials with this asset. The border names are not passed on, as the manager holds object
// references there.
void EnvironmentSettings::ApplyTo(EnvironmentManager& manager) const {
    manager.themeSettings = themeSettings;
    manager.brickThemeSettings = brickThemeSettings;
    manager.blackSky = blackSky;
    manager.groundMaterial = groundMaterial;
}

void RegisterWorldAssetTypes() {
    engine::RegisterRenderAssetTypes();
    auto& reg = engine::AssetRegistry::Get();
    reg.RegisterType("LevelTheme", LoadLevelTheme);
    reg.RegisterType("EnvironmentSettings", LoadEnvironmentSettings);
}

}  // namespace game
