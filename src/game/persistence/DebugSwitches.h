#pragma once
// The debug options sheet's persistent switches, read at the moment of use. They live here, below
// every game folder that reads them, so the level, the monster, the world and the HUD ask without
// reaching up to the sheet (game/debug), which writes them through SaveData.
#include "game/persistence/SaveData.h"

namespace game {

struct DebugSwitches {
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
