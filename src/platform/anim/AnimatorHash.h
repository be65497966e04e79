#pragma once
// The id of a parameter or state name (Animator::StringToHash): 32-bit FNV-1a.
#include <cstdint>
#include <string_view>

namespace engine {

constexpr int AnimatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

}  // namespace engine
