#pragma once
// Pick-ups (toxic barrels, gems, pills), their clusters, and the effects of the world: the
// burst of a smashed building and the dust where its pieces land.
namespace content {

// Template names.
inline constexpr const char* kToxicBarrel = "ToxicBarrel";
// Alternative barrel designs (Config/UAParams names them).
inline constexpr const char* kBarrelDesignPurple = "ToxicBarrel/Purple";
inline constexpr const char* kBarrelDesignGold = "ToxicBarrel/Gold";
inline constexpr const char* kBarrelDesignIce = "ToxicBarrel/Ice";
inline constexpr const char* kGem = "Gem";
inline constexpr const char* kPill = "Pill";
inline constexpr const char* kBarrelCluster = "Cluster/Barrels";
inline constexpr const char* kGemCluster = "Cluster/Gems";
inline constexpr const char* kMixedCluster = "Cluster/Mixed";
inline constexpr const char* kSmashBurst = "Effect/SmashBurst";
inline constexpr const char* kDustPuff = "Effect/Dust";

void RegisterPickupTemplates();
void RegisterWorldEffectTemplates();

}  // namespace content
