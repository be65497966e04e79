#pragma once
// The debug and capture switches: persistent booleans (and a few numbers) written by the debug
// options sheet and read at the moment of use.
#include "game/persistence/SaveData.h"

namespace game {

class DebugOptions {
public:
    static bool UAForceCharacterWeapon() { return SaveData::GetBool("UAForceCharacterWeapon", false); }
    static bool ToggleWaterTrail() { return SaveData::GetBool("ToggleWaterTrail", false); }
    static bool UACharacterWalkOnWater() { return SaveData::GetBool("UACharacterWalkOnWater", false); }
    static bool UAChangeCollectableDesign() { return SaveData::GetBool("UAChangeCollectableDesign", false); }
    static bool UseLizardSillyRunAnimation() { return SaveData::GetBool("UseLizardSillyRunAnimation", false); }
    static bool UAUseMenuCamera() { return SaveData::GetBool("UAUseMenuCamera", false); }
    static bool UAShowInterstitials() { return SaveData::GetBool("UAShowInterstitials", true); }
    static int UACharacterWeapon() { return SaveData::GetInt("UACharacterWeapon", -1); }
    static int UACollectableDesign() { return SaveData::GetInt("UACollectableDesign", 0); }
    // Filming promotional video: hints meant for players (the fight's tap-fast hint) stay hidden.
    static bool CaptureMode() { return SaveData::GetBool("UACaptureMode", false); }
};

}  // namespace game
