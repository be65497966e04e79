#pragma once
// Counts the times any game object's listener mask (kListensTrigger / kListensCollision) gained
// a bit: what was worked out from the masks holds while the count stays the same.
#include <cstdint>

namespace engine {

std::uint64_t ListenerEpoch();  // defined with GameObject, which alone changes the masks

}  // namespace engine
