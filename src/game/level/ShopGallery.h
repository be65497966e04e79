#pragma once
// The gallery (the shop) as the level's state machine reaches it while the shop is open.
// UIGallery (game/ui) implements it and installs the lookup; `Current()` is the live gallery or
// null.
#include "game/meta/MetaTypes.h"

namespace game {

class MyUnlockableAsset;

class ShopGallery {
public:
    virtual ~ShopGallery() = default;

    static ShopGallery* Current() { return _lookup ? _lookup() : nullptr; }
    // UIGallery's lookup of its live instance (a plain function: nothing to unregister).
    static void InstallLookup(ShopGallery* (*lookup)()) { _lookup = lookup; }

    virtual void GoToCategory(UnlockableType type) = 0;
    virtual MyUnlockableAsset* GetSelection() const = 0;

private:
    static inline ShopGallery* (*_lookup)() = nullptr;
};

}  // namespace game
