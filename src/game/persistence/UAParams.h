#pragma once
// Extra content used only by the capture and debug tools ("Config/UAParams").
#include <string>
#include <vector>

#include "game/foundation/ScriptableEvent.h"
#include "platform/core/Assets.h"

namespace game {

class UAParams : public engine::Asset {
public:
    const char* TypeName() const override { return "UAParams"; }
    // Animation clip assets by name.
    std::string lizardSillyRunAnimation;
    std::string lizardRegularRunAnimation;
    // Alternative collectable (barrel) designs: template names.
    std::vector<std::string> barrels;
    ScriptableEvent<>* levelReady = nullptr;
    ScriptableEvent<>* defaultCamera = nullptr;
    ScriptableEvent<>* fat2FitCamera = nullptr;
    ScriptableEvent<>* bridgeCenterCamera = nullptr;
    ScriptableEvent<>* topViewCamera = nullptr;
    ScriptableEvent<>* moreDistanceCamera = nullptr;

    static UAParams* Instance();
    static void RegisterAssetType();
};

// Registers the configuration asset types of this folder.
void RegisterPersistenceAssetTypes();

}  // namespace game
