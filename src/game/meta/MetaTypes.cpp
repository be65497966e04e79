/*
 * Converts the meta enumerations to and from their text names. Each array is indexed by the
 * enumerator's number, so its order must follow the enum declaration, and both directions share
 * the same array.
 */
#include "game/meta/MetaTypes.h"

#include <array>

namespace game {
namespace {
constexpr std::array<const char*, 4> kUnlockableTypes = {"Land", "Water", "Sky", "Weapon"};
constexpr std::array<const char*, 3> kUnlockModes = {"Price", "RewardVideo", "IAP"};
constexpr std::array<const char*, 2> kUnlockTypes = {"Random", "Boss"};
constexpr std::array<const char*, 3> kEnvironments = {"Land", "Water", "Sky"};

template <class E, size_t N>
const char* NameIn(const std::array<const char*, N>& names, E value) {
    // A negative value becomes a huge size_t, so the one comparison rejects both ends of the
    // range.
    auto i = static_cast<size_t>(value);
    return i < N ? names[i] : "?";
}

// The match is exact and case-sensitive: "Sky" is found at index 2 and becomes
// UnlockableType::Sky, while "sky" gives nullopt. E must be named by the caller, since it appears
// only in the return type.
template <class E, size_t N>
std::optional<E> ParseIn(const std::array<const char*, N>& names, std::string_view text) {
    for (size_t i = 0; i < N; ++i)
        if (text == names[i]) return static_cast<E>(i);
    return std::nullopt;
}
}  // namespace

const char* ToName(UnlockableType t) { return NameIn(kUnlockableTypes, t); }
const char* ToName(AssetUnlockMode m) { return NameIn(kUnlockModes, m); }
const char* ToName(UnlockType t) { return NameIn(kUnlockTypes, t); }
const char* ToName(EnvironmentType t) { return NameIn(kEnvironments, t); }

std::optional<UnlockableType> ParseUnlockableType(std::string_view n) {
    return ParseIn<UnlockableType>(kUnlockableTypes, n);
}
std::optional<AssetUnlockMode> ParseAssetUnlockMode(std::string_view n) {
    return ParseIn<AssetUnlockMode>(kUnlockModes, n);
}
std::optional<UnlockType> ParseUnlockType(std::string_view n) { return ParseIn<UnlockType>(kUnlockTypes, n); }
std::optional<EnvironmentType> ParseEnvironmentType(std::string_view n) {
    return ParseIn<EnvironmentType>(kEnvironments, n);
}

}  // namespace game
