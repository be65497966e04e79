#pragma once
// The game's content registered and its shipped assets loaded, as the game does at start, once
// per process: the suites of one test binary each ask for it (the sanitizer run executes a binary
// whole, ctest one test at a time).
#include "content/Content.h"
#include "game/foundation/DataBankAssets.h"
#include "platform/core/Assets.h"

namespace content_testing {

// True on the call that did the loading.
inline bool LoadGameContentOnce() {
    static bool loaded = false;
    if (loaded) return false;
    loaded = true;
    content::RegisterAll();
    engine::AssetRegistry::Get().LoadDirectory(engine::AssetRegistry::DefaultRoot());
    game::EnableAllDataBankAssets();
    return true;
}

}  // namespace content_testing
