#pragma once
// The gallery's notifications the economy listens to. The gallery raises ItemRandomUnlocked
// (winner, cost) when its roulette unlocks an item; it lives here, below the screens, so the
// currency manager and the economy tracking can subscribe without knowing the gallery.
#include "platform/core/Callback.h"

namespace game {

class MyUnlockableAsset;

struct GalleryEvents {
    static engine::CallbackList<MyUnlockableAsset*, int>& ItemRandomUnlocked();
};

}  // namespace game
