/*
 * Passes Initialize and Reset on to the listed upgrades in list order, skipping null entries.
 */
#include "game/meta/IncrementalParams.h"

namespace game {

void IncrementalParams::Initialize() {
    for (IncrementalDataBase* upgrade : incrementalValues)
        if (upgrade) upgrade->Initialize();
}

void IncrementalParams::Reset() {
    for (IncrementalDataBase* upgrade : incrementalValues)
        if (upgrade) upgrade->Reset();
}

}  // namespace game
