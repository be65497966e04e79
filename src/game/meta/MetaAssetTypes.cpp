/*
 * Builds the meta-game assets from their JSON descriptions. RegisterMetaAssetTypes ties each type
 * name to a loader, and the asset registry calls that loader with a context over one object.
 * Loaders read fields through the context, with defaults for optional ones, and resolve references
 * to other assets by type. Rules that span several fields are checked after those fields are read,
 * and a broken one is reported through Fail with the field's name. Nested objects get their own
 * context, so an error names the exact row.
 */
#include "game/meta/MetaAssetTypes.h"

#include <memory>
#include <optional>
#include <string>

#include "game/meta/IncrementalDataInt.h"
#include "game/meta/IncrementalParams.h"
#include "game/meta/MetaAssets.h"
#include "game/meta/PlayerMetaSave.h"
#include "game/meta/UnlockableEvent.h"
#include "game/meta/IncrementalDataEvent.h"
#include "platform/core/AssetLoadContext.h"

namespace game {
namespace {
using engine::AssetLoadContext;
using engine::AssetRegistry;

// A context over a nested object, named after its place so errors point at it.
AssetLoadContext Nested(const AssetLoadContext& ctx, const nlohmann::json& json, const std::string& where) {
    return AssetLoadContext(AssetRegistry::Get(), json, ctx.file(), ctx.name() + ", " + where);
}

// The fallback covers an absent field only: a word that is present but unknown fails even when a
// fallback exists. No return follows the last Fail, so this function relies on Fail never
// returning.
template <class E>
E GetEnum(const AssetLoadContext& ctx, std::string_view field, std::optional<E> (*parse)(std::string_view),
          const char* allowed, std::optional<E> fallback = std::nullopt) {
    if (fallback && !ctx.Has(field)) return *fallback;
    std::string text = ctx.Get<std::string>(field);
    if (auto value = parse(text)) return *value;
    ctx.Fail(field, std::string("one of ") + allowed + ", not '" + text + "'");
}

// Passes no fallback, so a missing category is not replaced by a default. All four words are
// accepted here; the character and weapon loaders narrow them afterwards.
UnlockableType GetCategory(const AssetLoadContext& ctx, std::string_view field = "category") {
    return GetEnum<UnlockableType>(ctx, field, &ParseUnlockableType, "Land, Water, Sky, Weapon");
}

// Returns a reference without copying, so the JSON behind the context must outlive the caller's
// loop.
const nlohmann::json& GetArray(const AssetLoadContext& ctx, std::string_view field) {
    const auto& j = ctx.Field(field);
    if (!j.is_array()) ctx.Fail(field, "a list");
    return j;
}

void LoadMetaItem(const AssetLoadContext& c, MetaItem& item) {
    item.icon = c.Get<std::string>("icon", "");
    item.iconColor = c.Get<engine::Color>("iconColor", engine::Color::White());
    item.iconMaterial = c.Get<std::string>("iconMaterial", "");
    // An entry without its own t_name takes the asset's name.
    item.t_name = c.Get<std::string>("t_name", c.name());
    item.description = c.Get<std::string>("description", "");
}

// Fills the part that characters and weapons share. It must run before their category checks,
// which read the type set here.
void LoadUnlockable(const AssetLoadContext& c, MyUnlockableAsset& item) {
    LoadMetaItem(c, item);
    item.rarity = c.GetAsset<ItemRarity>("rarity");
    // Random applies when unlockType is left out, whereas category and unlockMode have no such
    // default.
    item.unlockType = GetEnum<UnlockType>(c, "unlockType", &ParseUnlockType, "Random, Boss", UnlockType::Random);
    item.progressionTexture = c.Get<std::string>("progressionTexture", "");
    item.type = GetCategory(c);
    item.unlockMode = GetEnum<AssetUnlockMode>(c, "unlockMode", &ParseAssetUnlockMode, "Price, RewardVideo, IAP");
    // Both accessors need a key that is not empty, so one loop gives them the same check, and the
    // error names the field at fault.
    for (auto [field, accessor] : {std::pair<const char*, DataAccessor<>*>{"progression", &item.progression},
                                   {"isUnlocked", &item.isUnlocked}}) {
        accessor->dataKey = c.Get<std::string>(field);
        if (accessor->dataKey.empty()) c.Fail(field, "a data-bank key, not an empty text");
    }
    // May be empty at this point; the check at the end of this function demands it for RewardVideo
    // entries.
    item.watchedRv.dataKey = c.Get<std::string>("watchedRv", "");
    item.isAlwaysUnlocked = c.Get<bool>("isAlwaysUnlocked", false);
    item.overrideRarityPrice = c.Get<bool>("overrideRarityPrice", false);
    item.price = c.Get<int>("price", 0);
    item.rvCountToUnlock = c.Get<int>("rvCountToUnlock", 3);
    // Waits until both fields are loaded. Price and IAP entries pass without a watchedRv key.
    if (item.unlockMode == AssetUnlockMode::RewardVideo && item.watchedRv.dataKey.empty())
        c.Fail("watchedRv", "a data-bank key for the watched videos of a RewardVideo entry");
}

std::unique_ptr<engine::Asset> LoadCharacter(const AssetLoadContext& c) {
    auto m = std::make_unique<CharacterType>();
    LoadUnlockable(c, *m);
    m->nameTagColor = c.Get<engine::Color>("nameTagColor", engine::Color::White());
    m->skin = c.Get<std::string>("skin");
    m->progressionEmpty = c.Get<std::string>("progressionEmpty", "");
    m->progressionFill = c.Get<std::string>("progressionFill", "");
    m->progressionModelBrightness = c.Get<float>("progressionModelBrightness", 1.f);
    m->progressionModelCameraPosition =
        c.Get<engine::Vector3>("progressionModelCameraPosition", engine::Vector3(0.f, 2.8f, 2.5f));
    // Read separately from category and not compared with it, so the two can differ in the data.
    m->environmentType = GetEnum<EnvironmentType>(c, "environmentType", &ParseEnvironmentType, "Land, Water, Sky");
    m->firstEvolutionIcon = c.Get<std::string>("firstEvolutionIcon", "");
    m->secondEvolutionIcon = c.Get<std::string>("secondEvolutionIcon", "");
    m->thirdEvolutionIcon = c.Get<std::string>("thirdEvolutionIcon", "");
    m->changeBarrelDesign = c.Get<bool>("changeBarrelDesign", false);
    m->barrelTemplate = c.Get<std::string>("barrelTemplate", "");
    m->walkOnWater = c.Get<bool>("walkOnWater", false);
    // The shared loader also accepts Weapon, which is ruled out here for characters.
    if (m->type == UnlockableType::Weapon) c.Fail("category", "Land, Water or Sky for a monster");
    return m;
}

std::unique_ptr<engine::Asset> LoadWeapon(const AssetLoadContext& c) {
    auto w = std::make_unique<UnlockableWeapon>();
    LoadUnlockable(c, *w);
    w->weaponTemplate = c.Get<std::string>("weaponTemplate");
    w->unlockModelBrightness = c.Get<float>("unlockModelBrightness", 1.f);
    // The reverse of the character check: Land, Water and Sky are turned down here.
    if (w->type != UnlockableType::Weapon) c.Fail("category", "Weapon for a weapon");
    return w;
}

// Reads the four tables of the catalogue. Rows are appended in file order and duplicates are not
// merged, so a rarity or category listed twice gives two rows. The index loops exist to put the
// row number into error messages.
void LoadCatalogueTables(const AssetLoadContext& c, MetaAssets& m) {
    const auto& rarities = GetArray(c, "rarities");
    for (size_t i = 0; i < rarities.size(); ++i) {
        // The third row, for example, is named after the catalogue followed by "rarities[2]".
        auto r = Nested(c, rarities[i], "rarities[" + std::to_string(i) + "]");
        RarityData data;
        data.price = r.Get<int>("price");
        data.titleColor = r.Get<engine::Color>("titleColor", engine::Color::White());
        data.label = r.Get<std::string>("label");
        m.rarities.emplace_back(r.GetAsset<ItemRarity>("rarity"), data);
    }
    const auto& types = GetArray(c, "unlockableTypes");
    for (size_t i = 0; i < types.size(); ++i) {
        auto t = Nested(c, types[i], "unlockableTypes[" + std::to_string(i) + "]");
        UnlockableTypeData data;
        data.label = t.Get<std::string>("label");
        data.color = t.Get<engine::Color>("color", engine::Color::White());
        data.order = t.Get<int>("order", 0);
        // A category counts as randomly unlocked unless its row says otherwise.
        data.isUnlockedRandomly = t.Get<bool>("isUnlockedRandomly", true);
        m.unlockableTypes.emplace_back(GetCategory(t), data);
    }
    const auto& unlockables = GetArray(c, "unlockables");
    for (size_t i = 0; i < unlockables.size(); ++i) {
        auto u = Nested(c, unlockables[i], "unlockables[" + std::to_string(i) + "]");
        // Each row pairs a category with a list of asset references, so the items themselves are
        // defined elsewhere as assets. The items' own categories are not compared with the row's.
        m.unlockables.emplace_back(GetCategory(u), u.GetAssetList<MyUnlockableAsset>("items"));
    }
    const auto& randoms = GetArray(c, "randomUnlocks");
    for (size_t i = 0; i < randoms.size(); ++i) {
        std::string where = "randomUnlocks[" + std::to_string(i) + "]";
        auto r = Nested(c, randoms[i], where);
        std::vector<RandomUnlockData> entries;
        const auto& list = GetArray(r, "entries");
        for (size_t k = 0; k < list.size(); ++k) {
            // Nested from c, not r: the text in where already holds the outer row, and r would
            // name it twice. The second entry of the first row reads
            // "randomUnlocks[0].entries[1]".
            auto e = Nested(c, list[k], where + ".entries[" + std::to_string(k) + "]");
            RandomUnlockData data;
            data.rarity = e.GetAsset<ItemRarity>("rarity");
            // An entry that gives just a rarity starts at 100 with a step of 100 and has
            // useRemoteConfig switched on.
            data.startCost = e.Get<int>("startCost", 100);
            data.step = e.Get<int>("step", 100);
            data.useRemoteConfig = e.Get<bool>("useRemoteConfig", true);
            entries.push_back(data);
        }
        // Moved in after the inner loop has finished with the list. A row whose entries list is
        // empty is still added.
        m.randomUnlocks.emplace_back(GetCategory(r), std::move(entries));
    }
}

// The character and weapon lists are read as required assets, while idleUpgrades and
// onItemUnlocked go through the optional lookup, so code that uses those two has to allow for
// their absence.
std::unique_ptr<engine::Asset> LoadCatalogue(const AssetLoadContext& c) {
    auto m = std::make_unique<MetaAssets>();
    m->unlockableCharacters = c.GetAssetList<CharacterType>("unlockableCharacters");
    m->weapons = c.GetAssetList<UnlockableWeapon>("weapons");
    m->idleUpgrades = c.GetOptionalAsset<IncrementalParams>("idleUpgrades");
    LoadCatalogueTables(c, *m);
    m->getMoreGemsRemoteParameter = c.Get<bool>("getMoreGemsRemoteParameter", true);
    m->getMoreGemsStartValue = c.Get<int>("getMoreGemsStartValue", 100);
    m->onItemUnlocked = c.GetOptionalAsset<UnlockableEvent>("onItemUnlocked");
    return m;
}

// Every reference goes through the required lookup, with no default for any index.
std::unique_ptr<engine::Asset> LoadMetaSave(const AssetLoadContext& c) {
    auto s = std::make_unique<PlayerMetaSave>();
    s->metaAssets = c.GetAsset<MetaAssets>("metaAssets");
    s->nextUnlockableCharacterIndex = c.GetAsset<IntScriptableData>("nextUnlockableCharacterIndex");
    s->nextUnlockableWeaponIndex = c.GetAsset<IntScriptableData>("nextUnlockableWeaponIndex");
    s->equippedLandCharacterIndex = c.GetAsset<IntScriptableData>("equippedLandCharacterIndex");
    s->equippedWaterCharacterIndex = c.GetAsset<IntScriptableData>("equippedWaterCharacterIndex");
    s->equippedSkyCharacterIndex = c.GetAsset<IntScriptableData>("equippedSkyCharacterIndex");
    s->equippedWeaponIndex = c.GetAsset<IntScriptableData>("equippedWeaponIndex");
    return s;
}

std::unique_ptr<IIncrementalSystemUpgradePriceStrategy> LoadPriceStrategy(const AssetLoadContext& c) {
    // An absent field and an explicit null mean the same thing: no strategy, which leaves the
    // price fixed at basePrice.
    if (!c.Has("priceStrategy") || c.json().at("priceStrategy").is_null()) return nullptr;
    auto s = Nested(c, c.Field("priceStrategy"), "priceStrategy");
    std::string type = s.Get<std::string>("type");
    // The type name is compared exactly, and this is the one price strategy the loader can build.
    // A new strategy class needs its own branch here.
    if (type != "MultiplyPriceByStepStrategy") s.Fail("type", "MultiplyPriceByStepStrategy");
    auto strategy = std::make_unique<MultiplyPriceByStepStrategy>();
    strategy->priceStepMultiplier = s.Get<float>("priceStepMultiplier", 1.1f);
    return strategy;
}

std::unique_ptr<IIncrementalIntDataValueStrategy> LoadValueStrategy(const AssetLoadContext& c) {
    // Null is a valid result here; LoadUpgrade decides whether the growth rule needs a strategy.
    if (!c.Has("customValueStrategy") || c.json().at("customValueStrategy").is_null()) return nullptr;
    auto s = Nested(c, c.Field("customValueStrategy"), "customValueStrategy");
    std::string type = s.Get<std::string>("type");
    if (type != "MyIdleUpgradeIntValueStrategy") s.Fail("type", "MyIdleUpgradeIntValueStrategy");
    auto strategy = std::make_unique<MyIdleUpgradeIntValueStrategy>();
    strategy->stepCoefficient = s.Get<float>("stepCoefficient", 1.05f);
    strategy->stageCoefficient = s.Get<float>("stageCoefficient", 1.25f);
    strategy->applyStageCoefficientStepGap = s.Get<int>("applyStageCoefficientStepGap", 5);
    // The stage factor applies where step + 1 is a multiple of the gap, which makes sense for
    // positive gaps only. GetValue would silently skip the factor for 0 or less, so the data is
    // turned down here.
    if (strategy->applyStageCoefficientStepGap <= 0) s.Fail("applyStageCoefficientStepGap", "a positive step gap");
    return strategy;
}

std::unique_ptr<engine::Asset> LoadUpgrade(const AssetLoadContext& c) {
    auto u = std::make_unique<IncrementalDataInt>();
    u->displayName = c.Get<std::string>("displayName", c.name());
    u->icon = c.Get<std::string>("icon", "");
    u->iconColor = c.Get<engine::Color>("iconColor", engine::Color::White());
    u->iconMaterial = c.Get<std::string>("iconMaterial", "");
    u->currentLevel = c.GetOptionalAsset<IntScriptableData>("currentLevel");
    u->availabilityLevel = c.Get<int>("availabilityLevel", 0);
    u->placement = c.Get<std::string>("placement", "");
    u->valueFormat = c.Get<std::string>("valueFormat", "{0}");
    u->valueIncreaseFormat = c.Get<std::string>("valueIncreaseFormat", "+{0}");
    u->basePrice = c.Get<int>("basePrice", 0);
    // Required here, although IncrementalDataBase also copes with a null step.
    u->currentStep = c.GetAsset<IntScriptableData>("currentStep");
    u->_priceStrategy = LoadPriceStrategy(c);
    // Optional: without it UpdateValue publishes nothing and Value() gives 0.
    u->value = c.GetOptionalAsset<IntScriptableData>("value");
    u->baseValue = c.Get<int>("baseValue", 0);
    u->isStepAdd = c.Get<bool>("isStepAdd", false);
    u->isStepMultiply = c.Get<bool>("isStepMultiply", false);
    u->isStepCustom = c.Get<bool>("isStepCustom", false);
    u->valueStepAdd = c.Get<int>("valueStepAdd", 0);
    u->valueStepMultiplier = c.Get<float>("valueStepMultiplier", 1.f);
    u->CustomValueStrategy = LoadValueStrategy(c);
    // Must come before the StepType call below, which throws a logic_error when no flag is set.
    // This way the error names the field in the data instead.
    if (!u->isStepAdd && !u->isStepMultiply && !u->isStepCustom)
        c.Fail("isStepAdd", "a growth rule: one of isStepAdd, isStepMultiply, isStepCustom set to true");
    // Asks StepType rather than isStepCustom because add and multiply take precedence: an upgrade
    // with both isStepAdd and isStepCustom grows by adding and needs no strategy.
    if (u->StepType() == ValueStepType::Custom && !u->CustomValueStrategy)
        c.Fail("customValueStrategy", "a value strategy for a custom growth rule");
    return u;
}

std::unique_ptr<engine::Asset> LoadUpgradeList(const AssetLoadContext& c) {
    auto p = std::make_unique<IncrementalParams>();
    // Entries are looked up as IncrementalDataInt but stored as base pointers, so another kind of
    // upgrade would need a change here. The list order is the order in which IncrementalParams
    // initialises and resets them.
    for (IncrementalDataInt* u : c.GetAssetList<IncrementalDataInt>("incrementalValues"))
        p->incrementalValues.push_back(u);
    return p;
}

// One loader serves the three event types, as they differ in payload type and not in authored
// fields.
template <class E>
std::unique_ptr<engine::Asset> LoadEvent(const AssetLoadContext& c) {
    auto e = std::make_unique<E>();
    // An event is keyed by its name unless the data turns this off.
    e->UseNameAsKey = c.Get<bool>("useNameAsKey", true);
    return e;
}
}  // namespace

// Must run before assets of these types are loaded, since the registry finds a loader by the type
// name given here.
void RegisterMetaAssetTypes() {
    auto& reg = AssetRegistry::Get();
    // The return type is spelled out so that the ItemRarity pointer converts to the base asset
    // pointer, as it does in the named loaders.
    reg.RegisterType("ItemRarity", [](const AssetLoadContext& c) -> std::unique_ptr<engine::Asset> {
        auto r = std::make_unique<ItemRarity>();
        r->label = c.Get<std::string>("label", c.name());
        return r;
    });
    reg.RegisterType("CharacterType", &LoadCharacter);
    reg.RegisterType("UnlockableWeapon", &LoadWeapon);
    reg.RegisterType("MetaAssets", &LoadCatalogue);
    reg.RegisterType("PlayerMetaSave", &LoadMetaSave);
    reg.RegisterType("IncrementalDataInt", &LoadUpgrade);
    reg.RegisterType("IncrementalParams", &LoadUpgradeList);
    reg.RegisterType("UnlockableEvent", &LoadEvent<UnlockableEvent>);
    reg.RegisterType("CharacterTypeEvent", &LoadEvent<CharacterTypeEvent>);
    reg.RegisterType("IncrementalDataEvent", &LoadEvent<IncrementalDataEvent>);
}

}  // namespace game
