#pragma once
// Scenery templates the levels are dressed with (city blocks, trees, rocks, islets, clouds,
// buoys) and the water borders, plus the environment rig of the main scene (WorldContent.h).
namespace content {

inline constexpr const char* kCityBlockPrefix = "Decor/CityBlock/";  // + 0..3
inline constexpr int kCityBlockKinds = 4;
inline constexpr const char* kTree = "Decor/Tree";
inline constexpr const char* kRock = "Decor/Rock";
inline constexpr const char* kIslet = "Decor/Islet";
inline constexpr const char* kCloud = "Decor/Cloud";
inline constexpr const char* kBuoy = "Decor/Buoy";
inline constexpr const char* kBuoysLeft = "WaterBorder/BuoysLeft";
inline constexpr const char* kBuoysRight = "WaterBorder/BuoysRight";
inline constexpr const char* kBorderRocks = "WaterBorder/Rocks";

void RegisterSceneryTemplates();

}  // namespace content
