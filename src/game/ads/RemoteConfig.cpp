/*
 * Looks up the loaded parameters on each call, falling back to one lazily built, never-deleted
 * default object.
 */
#include "game/ads/RemoteConfig.h"

namespace game {

const RemoteConfigParams& RemoteConfig() {
    if (const RemoteConfigParams* loaded = RemoteConfigParams::Instance()) return *loaded;
    static const RemoteConfigParams* defaults = new RemoteConfigParams();
    return *defaults;
}

}  // namespace game
