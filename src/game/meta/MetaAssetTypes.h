#pragma once
// Loaders of the economy's data assets (catalogue entries, rarities, the catalogue, the meta
// save, idle upgrades, and the unlockable events). JSON forms:
//   {"type": "ItemRarity", "label": "Common"}
//   {"type": "CharacterType", "category": "Land", "unlockMode": "Price", "rarity": "Common",
//    "progression": "Zilla_Progression", "isUnlocked": "Zilla_Unlocked", "skin": "Monster_Zilla", ...}
//   {"type": "UnlockableWeapon", "category": "Weapon", ..., "weaponTemplate": "Weapon_Club"}
//   {"type": "MetaAssets", "unlockableCharacters": [...], "weapons": [...], "idleUpgrades": "IdleUpgrades",
//    "rarities": [{"rarity": "Common", "price": 300, "titleColor": "FFFFFF", "label": "Common"}],
//    "unlockableTypes": [{"category": "Land", "label": "陆地", "color": "6FCF5A", "order": 0,
//                         "isUnlockedRandomly": true}],
//    "unlockables": [{"category": "Land", "items": [...]}],
//    "randomUnlocks": [{"category": "Land", "entries": [{"rarity": "Common", "startCost": 300, "step": 300}]}],
//    "onItemUnlocked": "onItemUnlocked"}
//   {"type": "PlayerMetaSave", "metaAssets": "MetaAssets", "equippedWeaponIndex": "...", ...}
//   {"type": "IncrementalDataInt", "currentStep": "playerHpStep", "value": "Player Hp", "baseValue": 100,
//    "isStepCustom": true, "priceStrategy": {"type": "MultiplyPriceByStepStrategy", "priceStepMultiplier": 1.1},
//    "customValueStrategy": {"type": "MyIdleUpgradeIntValueStrategy", "stepCoefficient": 1.05}}
//   {"type": "IncrementalParams", "incrementalValues": ["playerHp", ...]}
// An entry's gallery category is "category" because "type" names the asset type.
namespace game {

void RegisterMetaAssetTypes();

}  // namespace game
