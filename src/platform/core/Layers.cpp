/*
 * Layer names live in one table indexed by layer number, which the lookups read and SetLayerName
 * changes.
 */
#include "platform/core/Layers.h"

namespace engine {
namespace {
// Built on the first call, so static initialisers elsewhere can already use it.
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = [] {
        std::array<std::string, LayerMask::kLayerCount> n;
        n[0] = "Default";
        n[1] = "TransparentFX";
        n[2] = "Ignore Raycast";
        n[4] = "Water";
        n[5] = "UI";
        return n;
    }();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    auto& n = Names();
    // The lowest index wins among duplicates; unnamed slots are skipped, so an empty name gives
    // -1, not 3.
    for (int i = 0; i < kLayerCount; ++i)
        if (!n[i].empty() && n[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    // An empty name makes the slot unnamed again.
    if (layer >= 0 && layer < kLayerCount) Names()[layer] = std::move(name);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // "Water" and "UI" give 0x10 | 0x20 = 0x30; the unsigned 1u keeps layer 31 valid.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

}  // namespace engine
