/*
 * Teaches the asset registry to build levels and game parameters from loaded data. Each loader
 * fills a new object field by field, uses defaults for some absent fields, and reports bad values
 * through the load context with the field's name. Level templates must already be registered when
 * a level loads, because its template name is checked at that point.
 */
#include "game/level/LevelAssets.h"

#include <stdexcept>

#include "game/persistence/GameParams.h"
#include "game/world/Level.h"
#include "game/world/LevelTheme.h"
#include "platform/core/AssetLoadContext.h"
#include "platform/core/Templates.h"

namespace game {

namespace {
// An enumeration written as its name or its number.
template <class E>
E ParseEnum(const engine::AssetLoadContext& c, const char* field, std::initializer_list<const char*> names,
            E fallback) {
    // The names must be listed in the order of the enumerators, since a name's position becomes
    // the value. For Land, Water, Sky, both "Water" and 1 give Water, while 3 is rejected. Names
    // are matched exactly, including case.
    if (!c.Has(field)) return fallback;
    const auto& j = c.Field(field);
    if (j.is_number_integer()) {
        int v = j.get<int>();
        if (v < 0 || v >= static_cast<int>(names.size())) c.Fail(field, "a valid enumeration number");
        return static_cast<E>(v);
    }
    if (j.is_string()) {
        int i = 0;
        for (const char* n : names) {
            if (j.get<std::string>() == n) return static_cast<E>(i);
            ++i;
        }
    }
    std::string expected = "one of";
    for (const char* n : names) expected += std::string(" ") + n;
    // No value is returned after this call, so the function relies on Fail not coming back.
    c.Fail(field, expected);
}
}  // namespace

void RegisterLevelAssetTypes() {
    auto& reg = engine::AssetRegistry::Get();
    reg.RegisterType("Level", [](const engine::AssetLoadContext& c) {
        auto l = std::make_unique<Level>();
        l->levelType = ParseEnum<LevelType>(c, "levelType", {"Normal", "Bonus"}, LevelType::Normal);
        l->environmentType =
            ParseEnum<EnvironmentType>(c, "environmentType", {"Land", "Water", "Sky"}, EnvironmentType::Land);
        l->enemyType = c.Get<int>("enemyType", 0);
        if (l->enemyType < 0) c.Fail("enemyType", "an index of 0 or more");
        l->levelTemplate = c.Get<std::string>("levelTemplate");
        if (!engine::Templates::Has(l->levelTemplate))
            c.Fail("levelTemplate", "the name of a level template, but '" + l->levelTemplate + "' is not one");
        return l;
    });
    reg.RegisterType("GameParams", [](const engine::AssetLoadContext& c) {
        auto p = std::make_unique<GameParams>();
        p->levels = c.GetAssetList<Level>("levels");
        p->levelThemes = c.GetAssetList<LevelTheme>("levelThemes");
        p->levelsPerTheme = c.Get<int>("levelsPerTheme", 5);
        // An empty list is refused at load time, so code that picks a level or theme can count on
        // at least one entry.
        if (p->levels.empty()) c.Fail("levels", "at least one level");
        if (p->levelThemes.empty()) c.Fail("levelThemes", "at least one theme");
        if (p->levelsPerTheme <= 0) c.Fail("levelsPerTheme", "a number above 0");
        return p;
    });
}

}  // namespace game
