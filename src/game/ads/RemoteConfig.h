#pragma once
// The remote-config asset, or (when the configuration assets are not loaded, as in small
// tests) an instance holding the player-build values.
#include "game/persistence/RemoteConfigParams.h"

namespace game {

const RemoteConfigParams& RemoteConfig();

}  // namespace game
