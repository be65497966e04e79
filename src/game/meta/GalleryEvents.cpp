/*
 * Holds one process-wide event, created on first use, so subscribers need no start-up order.
 */
#include "game/meta/GalleryEvents.h"

namespace game {

engine::CallbackList<MyUnlockableAsset*, int>& GalleryEvents::ItemRandomUnlocked() {
    static engine::CallbackList<MyUnlockableAsset*, int> event;
    return event;
}

}  // namespace game
