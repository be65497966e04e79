#pragma once
// Named layers (physics and render) and tags. Content registers the names at start-up.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
public:
    static constexpr int kLayerCount = 32;
    // -1 when no layer has this name.
    static int NameToLayer(std::string_view name);
    static std::string LayerToName(int layer);
    static void SetLayerName(int layer, std::string name);
    // Mask of the named layers; unknown names are ignored.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
    static constexpr std::uint32_t Everything() { return 0xffffffffu; }
};

}  // namespace engine
