#pragma once
// Reads a value the game keeps in a named data asset, for the autopilot and the input recorder,
// which watch the game from outside it.
#include "game/foundation/ScriptableData.h"
#include "platform/core/Assets.h"

namespace app {

// The value behind the data asset `name`, or `fallback` when there is no such asset or it holds
// no value yet.
template <class T>
T ReadValue(const char* name, T fallback) {
    auto* data = engine::AssetRegistry::Get().TryFind<game::ScriptableData<T>>(name);
    T v = fallback;
    if (data) data->TryGetValue(v);
    return v;
}

}  // namespace app
