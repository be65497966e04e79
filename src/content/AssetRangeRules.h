#pragma once
// The sane range of every numeric field of the game's authored data. Apart from the rest of
// the content so the asset fuzzer links it alone.
#include "platform/core/AssetRanges.h"

namespace content {

const engine::AssetRangeCheck& AssetRanges();

}  // namespace content
