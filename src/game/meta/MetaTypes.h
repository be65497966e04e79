#pragma once
// The enumerations of the meta game: gallery categories, unlock modes and environments.
// The numbers are stored in saves and match the level environments (Land 0, Water 1, Sky 2).
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class UnlockableType { Land = 0, Water = 1, Sky = 2, Weapon = 3 };
enum class AssetUnlockMode { Price = 0, RewardVideo = 1, IAP = 2 };
enum class UnlockType { Random = 0, Boss = 1 };
enum class EnvironmentType { Land = 0, Water = 1, Sky = 2 };

// Enumerator names, as the random-unlock price keys and the data files spell them.
const char* ToName(UnlockableType type);
const char* ToName(AssetUnlockMode mode);
const char* ToName(UnlockType type);
const char* ToName(EnvironmentType type);

std::optional<UnlockableType> ParseUnlockableType(std::string_view name);
std::optional<AssetUnlockMode> ParseAssetUnlockMode(std::string_view name);
std::optional<UnlockType> ParseUnlockType(std::string_view name);
std::optional<EnvironmentType> ParseEnvironmentType(std::string_view name);

// The gallery category of an environment's monsters.
constexpr UnlockableType CategoryOf(EnvironmentType environment) { return static_cast<UnlockableType>(environment); }

}  // namespace game
